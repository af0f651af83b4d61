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

  // The file is read into a buffer of this size at a time, each block
  // handed to the module whole, and each block's output made a Blob of its
  // own straight from the module's memory: the browser keeps it (on disk,
  // where it likes), and the result is a Blob of those. Few and large
  // pieces: each costs a copy and a message.
  const kBlock = 1 << 20;
  const kProgressEveryMs = 100;

  function codePoint(text) {
    return text ? text.codePointAt(0) : 0;
  }

  async function work({file, vat, separator, thousands, headerRow, column}) {
    const m = await createCalculator();
    const put = (bytes) => {
      const at = m._steuer_input(bytes.length);  // may grow the memory: HEAPU8 after it
      m.HEAPU8.set(bytes, at);
    };
    put(new TextEncoder().encode(column.name || ''));
    m._steuer_list_begin(vat ? 1 : 0, codePoint(separator), codePoint(thousands), headerRow || 0,
                         column.number || 0);

    const parts = [];
    let read = 0;
    let reported = 0;
    const feed = (bytes, last) => {
      put(bytes);
      const answer = JSON.parse(m.UTF8ToString(m._steuer_list_feed(last ? 1 : 0)));
      if (answer.outputSize > 0) {
        const at = m._steuer_list_output();
        parts.push(new Blob([m.HEAPU8.subarray(at, at + answer.outputSize)]));
      }
      return answer;
    };

    // A reader that fills our own buffer: fewer and larger pieces than the
    // stream's own, and no new buffer for each.
    const reader = file.stream().getReader({mode: 'byob'});
    let buffer = new ArrayBuffer(kBlock);
    for (;;) {
      const {value, done} = await reader.read(new Uint8Array(buffer));
      const answer = feed(done ? new Uint8Array(0) : value, done);
      if (answer.problem !== undefined) {
        reader.cancel();
        return {type: 'list', problem: answer.problem, message: answer.message, columns: answer.columns,
                candidates: answer.candidates};
      }
      if (done) {
        return {...answer, type: 'done', blob: new Blob(parts, {type: file.type || 'text/csv'}),
                guessed: answer.guessed === 1, halfCharacterDropped: answer.halfCharacterDropped === 1};
      }
      buffer = value.buffer;
      read += value.length;
      if (Date.now() - reported >= kProgressEveryMs) {
        reported = Date.now();
        self.postMessage({type: 'progress', read, rows: answer.rows || 0});
      }
    }
  }

  self.onmessage = (event) => {
    work(event.data).then((result) => self.postMessage(result),
      (error) => self.postMessage({type: 'failed', message: String(error && error.message || error)}));
  };
})();
