// SPDX-License-Identifier: MIT
// The list worker: works out a whole list, as steuer-cli --table does, by
// the calculator's module, away from the page so that the page answers
// while it runs. The file is read as a stream a block at a time and the
// result gathered as parts of a Blob, so that memory stays bounded however
// long the list. Runs only in a worker; the page starts it from this very
// script.
(() => {
  'use strict';
  if (typeof WorkerGlobalScope === 'undefined' || !(self instanceof WorkerGlobalScope)) return;

  // Blocks the module reads at a time, and how much output gathers before it
  // is moved into the Blob (where the browser may keep it on disk).
  const kBlock = 1 << 16;
  const kGathered = 1 << 23;
  const kProgressEveryMs = 100;

  function codePoint(text) {
    return text ? text.codePointAt(0) : 0;
  }

  async function work({file, vat, separator, thousands, column}) {
    const m = await createCalculator();
    const put = (bytes) => {
      const at = m._steuer_input(bytes.length);  // may grow the memory: HEAPU8 after it
      m.HEAPU8.set(bytes, at);
    };
    put(new TextEncoder().encode(column.name || ''));
    m._steuer_list_begin(vat ? 1 : 0, codePoint(separator), codePoint(thousands), column.number || 0);

    let blob = new Blob([]);
    let parts = [];
    let gathered = 0;
    let read = 0;
    let reported = 0;
    const feed = (bytes, last) => {
      put(bytes);
      const answer = JSON.parse(m.UTF8ToString(m._steuer_list_feed(last ? 1 : 0)));
      if (answer.outputSize > 0) {
        const at = m._steuer_list_output();
        parts.push(m.HEAPU8.slice(at, at + answer.outputSize));
        gathered += answer.outputSize;
        if (gathered >= kGathered) {
          blob = new Blob([blob, ...parts]);
          parts = [];
          gathered = 0;
        }
      }
      return answer;
    };

    const reader = file.stream().getReader();
    for (;;) {
      const {value, done} = await reader.read();
      const chunk = done ? new Uint8Array(0) : value;
      let answer;
      for (let at = 0; at < chunk.length || (done && at === 0); at += kBlock) {
        const last = done && at + kBlock >= chunk.length;
        answer = feed(chunk.subarray(at, at + kBlock), last);
        if (answer.layoutError !== undefined) {
          reader.cancel();
          return {type: 'layout', message: answer.layoutError, columns: answer.columns};
        }
        if (last) break;
      }
      read += chunk.length;
      if (done) {
        return {type: 'done', blob: new Blob([blob, ...parts], {type: file.type || 'text/csv'}), rows: answer.rows,
                failed: answer.failed, encoding: answer.encoding, guessed: answer.guessed === 1,
                halfCharacterDropped: answer.halfCharacterDropped === 1};
      }
      if (Date.now() - reported >= kProgressEveryMs) {
        reported = Date.now();
        self.postMessage({type: 'progress', read, rows: answer ? answer.rows : 0});
      }
    }
  }

  self.onmessage = (event) => {
    work(event.data).then((result) => self.postMessage(result),
      (error) => self.postMessage({type: 'failed', message: String(error && error.message || error)}));
  };
})();
