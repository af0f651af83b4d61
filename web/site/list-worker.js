// SPDX-License-Identifier: MIT
// The list worker: works out a whole list, as steuer-cli --table does, by
// a list session of the calculations (steuer.js, the npm package's
// interface), away from the page so that the page answers while it runs.
// The file is read as a stream a block at a time and the result gathered
// as parts of a Blob, so that memory stays bounded however long the list.
// Runs only in a worker; the page starts it from this very script.
(() => {
  'use strict';
  if (typeof WorkerGlobalScope === 'undefined' || !(self instanceof WorkerGlobalScope)) return;

  // The file is read into a buffer of this size at a time, each block
  // handed to the session whole, and each block's output made a Blob of
  // its own: the browser keeps it (on disk, where it likes), and the result
  // is a Blob of those. Few and large pieces: each costs a copy and a
  // message.
  const kBlock = 1 << 20;
  const kProgressEveryMs = 100;

  // A list that cannot be worked out, as the page names its kind.
  function problemOf(steuer, error) {
    const {Kind} = steuer;
    const problems = {[Kind.LIST_OPTIONS]: 'options', [Kind.LIST_COLUMN]: 'column', [Kind.LIST_ENCODING]: 'encoding',
                      [Kind.LIST_ROW_TOO_LONG]: 'rowTooLong', [Kind.LIST_WORKBOOK]: 'workbook'};
    if (!(error instanceof steuer.SteuerError) || !(error.kind in problems)) throw error;
    return {type: 'list', problem: problems[error.kind], message: error.message, columns: [...error.columns],
            candidates: [...error.candidates]};
  }

  // What came of the list, as the calculations' table() tells it.
  function summaryOf(session) {
    const {rows, failed, encoding, encoding_guessed, half_character_dropped, other_decimal_hint, thousands_hint,
           groups_hint, currency_hint, totals_hint} = session;
    return {rows, failed, encoding, encoding_guessed, half_character_dropped, other_decimal_hint, thousands_hint,
            groups_hint, currency_hint, totals_hint};
  }

  async function work({file, vat, separator, thousands, headerRow, column}) {
    const steuer = await import('./steuer.js');
    const options = {separator, thousands: thousands || null, header_row: headerRow || null,
                     column: column.number || column.name || null};
    let session;
    try {
      session = new steuer.List(vat ? 'vat' : 'wage', options);
    } catch (error) {
      return problemOf(steuer, error);
    }
    try {
      const parts = [];
      let read = 0;
      let reported = 0;
      // A reader that fills our own buffer: fewer and larger pieces than
      // the stream's own, and no new buffer for each.
      const reader = file.stream().getReader({mode: 'byob'});
      let buffer = new ArrayBuffer(kBlock);
      // A Blob copies the lent output at once: no copy of our own to
      // collect (30 MiB more at the peak of a million rows).
      const keep = (output) => parts.push(new Blob([output]));
      for (;;) {
        const {value, done} = await reader.read(new Uint8Array(buffer));
        try {
          if (done) session.finish(keep); else session.feed(value, keep);
        } catch (error) {
          reader.cancel();
          return problemOf(steuer, error);
        }
        if (done) return {...summaryOf(session), type: 'done', blob: new Blob(parts, {type: file.type || 'text/csv'})};
        buffer = value.buffer;
        read += value.length;
        if (Date.now() - reported >= kProgressEveryMs) {
          reported = Date.now();
          self.postMessage({type: 'progress', read, rows: session.rows});
        }
      }
    } finally {
      session.free();
    }
  }

  self.onmessage = (event) => {
    work(event.data).then((result) => self.postMessage(result),
      (error) => self.postMessage({type: 'failed', message: String(error && error.message || error)}));
  };
})();
