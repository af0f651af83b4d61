// SPDX-License-Identifier: MIT
// The page's rules on their own, under node's test runner: quick to run, and
// each pinned where a slip would go unseen in the browser tests.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const PageLogic = require('../../web/site/page-logic.js');

test('line breaks in an amount keep two cells apart, wherever they come from', () => {
  const cases = [
    ['2000\n3000', '2000 3000'],
    ['2000\r\n3000', '2000 3000'],
    ['\r\n2000\r\n', '2000'],
    ['2000\r3000\n', '2000 3000'],
    ['20\n\n00', '20  00'],
  ];
  for (const [text, kept] of cases) assert.equal(PageLogic.withoutLineBreaks(text).text, kept, JSON.stringify(text));
  // The caret stays after the same character, at the end too.
  assert.deepEqual(PageLogic.withoutLineBreaks('\n12\n34', 4), {text: '12 34', caret: 3});
  assert.deepEqual(PageLogic.withoutLineBreaks('12\n34'), {text: '12 34', caret: 5});
  assert.deepEqual(PageLogic.withoutLineBreaks('\r\n\n'), {text: '', caret: 0});
});

test('a link names its page and amount; a line break in it stays a blank', () => {
  assert.deepEqual(PageLogic.fromAddress('?seite=mwst&betrag=19,99'), {vat: true, amount: '19,99'});
  assert.deepEqual(PageLogic.fromAddress('?betrag=2000%0A3000'), {vat: false, amount: '2000 3000'});
  assert.deepEqual(PageLogic.fromAddress('?seite=lohn'), {vat: false, amount: null});
  assert.equal(PageLogic.addressFor('/', '?separator=,&betrag=5', true, undefined), '/?separator=,&seite=mwst');
  assert.equal(PageLogic.addressFor('/x/', '', false, '1500,01'), '/x/?seite=lohn&betrag=1500,01');
  assert.equal(PageLogic.addressFor('/', '', false, '1\\5 &'), '/?seite=lohn&betrag=1%5C5+%26');
});

test('a result is named after its list, every dot kept', () => {
  const cases = [
    ['lohnliste.csv', false, 'lohnliste-abgaben.csv'],
    ['lohn.2026.csv', false, 'lohn.2026-abgaben.csv'],
    ['preise.txt', true, 'preise-mwst.txt'],
    ['liste', false, 'liste-abgaben.csv'],
    ['.csv', true, '.csv-mwst.csv'],
  ];
  for (const [name, vat, result] of cases) assert.equal(PageLogic.resultName(name, vat), result, name);
});

test('progress is announced once per tenth', () => {
  const heard = [];
  let announced = -1;
  for (const percent of [0, 3, 9, 10, 10, 19, 25, 31, 99, 100]) {
    const tenth = PageLogic.tenthToAnnounce(percent, announced);
    if (tenth !== null) {
      announced = tenth;
      heard.push(percent);
    }
  }
  assert.deepEqual(heard, [0, 10, 25, 31, 99, 100]);
});

test("a list's summary counts in German and names what would read the failed amounts", () => {
  assert.equal(PageLogic.listSummary({rows: 1, failed: 1}), '1 Zeile, davon 1 mit Fehler.');
  assert.equal(PageLogic.listSummary({rows: 100000, failed: 0}), '100.000 Zeilen, davon 0 mit Fehler.');
  assert.equal(
    PageLogic.listSummary({rows: 3, failed: 2, thousands_hint: [2, '.', null], other_decimal_hint: [1, '.', null]}),
    '3 Zeilen, davon 2 mit Fehler. Ein fehlerhafter Betrag ließe sich mit dem Dezimalzeichen Punkt lesen. ' +
    '2 fehlerhafte Beträge ließen sich mit dem Tausendertrennzeichen Punkt lesen.');
  assert.match(PageLogic.listSummary({rows: 2, failed: 0, encoding_guessed: true}), /Windows-1252/);
  assert.equal(PageLogic.listSummary({rows: 1, failed: 1, other_decimal_hint: [1, '.', ',']}),
               '1 Zeile, davon 1 mit Fehler. Ein fehlerhafter Betrag ließe sich mit dem Dezimalzeichen Punkt ' +
               'und dem Tausendertrennzeichen Komma lesen.');
  assert.match(PageLogic.listSummary({rows: 2, failed: 0, half_character_dropped: true}), /halbes UTF-16-Zeichen/);
  assert.equal(PageLogic.listSummary({rows: 3, failed: 0, groups_hint: [3, ',', '.']}),
               '3 Zeilen, davon 0 mit Fehler. 3 Beträge haben drei Ziffern nach dem Punkt wie Tausendergruppen ' +
               '(so wird 2.000 als 2 gelesen). Sind es Tausender, wählen Sie das Dezimalzeichen Komma und das ' +
               'Tausendertrennzeichen Punkt.');
  // One amount is spoken of in the singular.
  assert.equal(PageLogic.listSummary({rows: 1, failed: 0, groups_hint: [1, '.', ',']}),
               '1 Zeile, davon 0 mit Fehler. Ein Betrag hat drei Ziffern nach dem Komma wie Tausendergruppen ' +
               '(so wird 2,000 als 2 gelesen). Sind es Tausender, wählen Sie das Dezimalzeichen Punkt und das ' +
               'Tausendertrennzeichen Komma.');
  assert.match(PageLogic.listSummary({rows: 1, failed: 1, currency_hint: 1}),
               /Fehler\. Ein fehlerhafter Betrag trägt eine Währung, /);
  assert.equal(PageLogic.listSummary({rows: 9, failed: 9, currency_hint: 9}),
               '9 Zeilen, davon 9 mit Fehler. 9 fehlerhafte Beträge tragen eine Währung, wie die ' +
               'Tabellenkalkulation Zellen im Währungsformat speichert: Formatieren Sie die Spalte dort als Zahl ' +
               'und speichern Sie die CSV-Datei neu.');
  assert.equal(PageLogic.listSummary({rows: 3, failed: 0, totals_hint: 1}),
               '3 Zeilen, davon 0 mit Fehler. Eine Zeile enthält die Summe der Löhne darüber: Ihre Abgaben sind ' +
               'die dieser Summe, nicht die Summe der Abgaben der einzelnen Zeilen, denn die Sätze steigen mit ' +
               'dem Lohn. Addieren Sie stattdessen die Ergebnisse der einzelnen Zeilen.');
  assert.match(PageLogic.listSummary({rows: 7, failed: 0, totals_hint: 3}),
               /Fehler\. 3 Zeilen enthalten Summen der Löhne darüber: Ihre Abgaben sind die dieser Summen, nicht /);
  assert.equal(PageLogic.listSummary({rows: 2, failed: 1, other_decimal_hint: null, thousands_hint: null}),
               '2 Zeilen, davon 1 mit Fehler.');
});

test('the column choice names the candidates and preselects only a sole one', () => {
  const columns = ['Personalnr', 'Lohn', 'Name', 'Brutto'];
  const two = PageLogic.columnChoice(columns, [2, 4]);
  assert.equal(two.selected, '');
  assert.match(two.text, /2: Lohn, 4: Brutto/);
  assert.deepEqual(two.options[0], {value: '1', text: '1: Personalnr'});
  const none = PageLogic.columnChoice(columns, []);
  assert.equal(none.selected, '');
  assert.equal(none.text, 'Welche Spalte die Beträge enthält, ist nicht zu erkennen. Bitte wählen.');
  const one = PageLogic.columnChoice(columns, [3]);
  assert.equal(one.selected, '3');
  assert.equal(one.text, none.text);
});

test('separators are named, one code point each', () => {
  assert.equal(PageLogic.describeCharacter(','), 'Komma');
  assert.equal(PageLogic.describeCharacter(' '), 'Leerzeichen');
  assert.equal(PageLogic.describeCharacter('ab'), '„ab“ (U+0061 U+0062)');
  assert.equal(PageLogic.describeCharacter('\u066B'), '„\u066B“ (U+066B)');
  assert.equal(PageLogic.describeCharacter('\u{1D7D8}'), '„\u{1D7D8}“ (U+1D7D8)');
});

test('a list that cannot be worked out says what to do', () => {
  assert.match(PageLogic.listProblem('workbook', 'a workbook'), /^Das ist eine Arbeitsmappe.*„Text CSV“.*Datei wählen\.$/);
  assert.match(PageLogic.thousandsProblem(), /Tausendertrennzeichen.*Dezimalzeichen/);
  assert.equal(PageLogic.listProblem('options', 'x'), PageLogic.thousandsProblem());
  assert.equal(PageLogic.listProblem('encoding', 'the decimal separator'),
               'Die Liste lässt sich nicht berechnen: the decimal separator');
});

test('a box gives the focus back to where it came from', () => {
  const [body, amount, list, asked] = ['body', 'Edit1', 'ListThousands', 'Edit1 again'];
  assert.equal(PageLogic.focusAfterBox(undefined, list, body, amount), list);
  assert.equal(PageLogic.focusAfterBox(undefined, body, body, amount), amount);
  assert.equal(PageLogic.focusAfterBox(undefined, null, body, amount), amount);
  assert.equal(PageLogic.focusAfterBox(asked, list, body, amount), asked);
});

test('an update is offered only to a page a worker controls, once installed', () => {
  assert.equal(PageLogic.offerUpdate('installed', true), true);
  assert.equal(PageLogic.offerUpdate('installed', false), false);  // a first visit
  assert.equal(PageLogic.offerUpdate('installing', true), false);
  assert.equal(PageLogic.offerUpdate('redundant', true), false);
});
