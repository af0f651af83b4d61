// SPDX-License-Identifier: MIT
// The page's rules that need no page: the address, line breaks in amounts,
// download names, progress announcements, the texts of a list's outcome and
// the column choice. The page's script uses them; node's test runner tests
// them (tests/web/page_logic_test.js).
const PageLogic = (() => {
  'use strict';

  const count = (n) => new Intl.NumberFormat('de-DE').format(n);

  function describeCharacter(c) {
    const names = {',': 'Komma', '.': 'Punkt', ' ': 'Leerzeichen'};
    if (names[c]) return names[c];
    const code = [...c].map((x) => `U+${x.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`).join(' ');
    return `„${c}“ (${code})`;
  }

  // Line breaks at the ends of a text go, and one inside becomes a blank,
  // so that two pasted cells show as two values, never as one. The caret
  // stays after the same character.
  function withoutLineBreaks(text, caret = text.length) {
    const isBreak = (c) => c === '\r' || c === '\n';
    let start = 0;
    let end = text.length;
    while (end > 0 && isBreak(text[end - 1])) --end;
    while (start < end && isBreak(text[start])) ++start;
    let kept = '';
    let keptCaret = 0;
    for (let i = 0; i < text.length; ++i) {
      if (i === caret) keptCaret = kept.length;
      if (i < start || i >= end) continue;
      if (text[i] === '\r' && i + 1 < end && text[i + 1] === '\n') continue;
      kept += isBreak(text[i]) ? ' ' : text[i];
    }
    if (caret >= text.length) keptCaret = kept.length;
    return {text: kept, caret: keptCaret};
  }

  // The address of a page and, once computed, its amount: the query keeps
  // whatever else it holds (?separator=).
  function addressFor(pathname, search, vat, amount) {
    const query = new URLSearchParams(search);
    query.set('seite', vat ? 'mwst' : 'lohn');
    if (amount === undefined) query.delete('betrag');
    else query.set('betrag', amount);
    return `${pathname}?${query.toString().replace(/%2C/g, ',')}`;
  }

  // What an address asks for: the page, and the amount as a paste would
  // give it (null: none).
  function fromAddress(search) {
    const query = new URLSearchParams(search);
    const amount = query.get('betrag');
    return {vat: query.get('seite') === 'mwst', amount: amount === null ? null : withoutLineBreaks(amount).text};
  }

  // The list's result is named after the list: its last extension kept,
  // every other dot too.
  function resultName(name, vat) {
    const dot = name.lastIndexOf('.');
    const [stem, extension] = dot > 0 ? [name.slice(0, dot), name.slice(dot)] : [name, '.csv'];
    return `${stem}-${vat ? 'mwst' : 'abgaben'}${extension}`;
  }

  // A screen reader hears the progress once per tenth: the tenth reached,
  // when it is a new one, else null.
  function tenthToAnnounce(percent, announced) {
    const tenth = Math.floor(percent / 10);
    return tenth > announced ? tenth : null;
  }

  // The summary of a list worked out (as the calculations' table() gives
  // it), with what the user may do about failed rows.
  function listSummary(summary) {
    const rows = summary.rows === 1 ? '1 Zeile' : `${count(summary.rows)} Zeilen`;
    let text = `${rows}, davon ${count(summary.failed)} mit Fehler.`;
    if (summary.encoding_guessed) text += ' Die Datei war kein UTF-8 und wurde als Windows-1252 gelesen.';
    if (summary.half_character_dropped) text += ' Ihr letztes halbes UTF-16-Zeichen fehlt.';
    const many = (n) => (n === 1 ? 'Ein fehlerhafter Betrag ließe' : `${count(n)} fehlerhafte Beträge ließen`);
    if (summary.other_decimal_hint) {
      const [failed, decimal, thousands] = summary.other_decimal_hint;
      const also = thousands ? ` und dem Tausendertrennzeichen ${describeCharacter(thousands)}` : '';
      text += ` ${many(failed)} sich mit dem Dezimalzeichen ${describeCharacter(decimal)}${also} lesen.`;
    }
    if (summary.thousands_hint) {
      const [failed, thousands] = summary.thousands_hint;
      text += ` ${many(failed)} sich mit dem Tausendertrennzeichen ${describeCharacter(thousands)} lesen.`;
    }
    // Amounts that were read, but may have been thousands ("2.000" as 2).
    if (summary.groups_hint) {
      const [read, decimal, grouping] = summary.groups_hint;
      const amounts = read === 1 ? 'Ein Betrag hat' : `${count(read)} Beträge haben`;
      const mark = describeCharacter(grouping);
      text += ` ${amounts} drei Ziffern nach dem ${mark} wie Tausendergruppen (so wird 2${grouping}000 als 2 ` +
        `gelesen). Sind es Tausender, wählen Sie das Dezimalzeichen ${describeCharacter(decimal)} und das ` +
        `Tausendertrennzeichen ${mark}.`;
    }
    // A column saved as currency ("2.000,00 kr"): it is changed in the spreadsheet.
    if (summary.currency_hint) {
      const failed = summary.currency_hint;
      const amounts = failed === 1 ? 'Ein fehlerhafter Betrag trägt' : `${count(failed)} fehlerhafte Beträge tragen`;
      text += ` ${amounts} eine Währung, wie die Tabellenkalkulation Zellen im Währungsformat speichert: ` +
        'Formatieren Sie die Spalte dort als Zahl und speichern Sie die CSV-Datei neu.';
    }
    // A "Summe" row under the wages: its levies are not the sum of the rows'.
    if (summary.totals_hint) {
      const totals = summary.totals_hint;
      const rowsHold = totals === 1 ? 'Eine Zeile enthält die Summe der Löhne darüber: Ihre Abgaben sind die ' +
        'dieser Summe' : `${count(totals)} Zeilen enthalten Summen der Löhne darüber: Ihre Abgaben sind die dieser Summen`;
      text += ` ${rowsHold}, nicht die Summe der Abgaben der einzelnen Zeilen, denn die Sätze steigen mit dem ` +
        'Lohn. Addieren Sie stattdessen die Ergebnisse der einzelnen Zeilen.';
    }
    return text;
  }

  // The choice of the amounts' column: every column, the candidates named
  // in the text; one is preselected only when it is the only candidate.
  function columnChoice(columns, candidates) {
    const options = columns.map((name, i) => ({value: String(i + 1), text: `${i + 1}: ${name}`}));
    const named = candidates.map((n) => `${n}: ${columns[n - 1]}`);
    const text = candidates.length > 1
      ? `Mehrere Spalten kommen für die Beträge in Frage (${named.join(', ')}). Bitte eine wählen.`
      : 'Welche Spalte die Beträge enthält, ist nicht zu erkennen. Bitte wählen.';
    return {options, text, selected: candidates.length === 1 ? String(candidates[0]) : ''};
  }

  // What the page says when a list cannot be worked out at all.
  function listProblem(problem, message) {
    if (problem === 'workbook') {
      return 'Das ist eine Arbeitsmappe, keine exportierte Liste. Bitte in der Tabellenkalkulation mit ' +
             '„Speichern unter“ als „Text CSV“ (LibreOffice) oder „CSV UTF-8“ (Excel) speichern und diese ' +
             'Datei wählen.';
    }
    if (problem === 'options') return thousandsProblem();
    return `Die Liste lässt sich nicht berechnen: ${message}`;
  }

  // Where the focus goes when a box closes: where the box says, else back
  // to the control that had it, else (it was nowhere) the amount field.
  function focusAfterBox(asked, before, body, amountField) {
    return asked || (before && before !== body ? before : amountField);
  }

  // A new build is offered once its worker has installed, and only to a
  // page that a worker controls already: a first visit has nothing to
  // update.
  function offerUpdate(workerState, controlled) {
    return workerState === 'installed' && controlled;
  }

  function thousandsProblem() {
    return 'Das Tausendertrennzeichen kann nicht zugleich das Dezimalzeichen sein.';
  }

  return {describeCharacter, withoutLineBreaks, addressFor, fromAddress, resultName, tenthToAnnounce, listSummary,
          columnChoice, listProblem, focusAfterBox, offerUpdate, thousandsProblem};
})();
if (typeof module === 'object') module.exports = PageLogic;
