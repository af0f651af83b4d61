// SPDX-License-Identifier: MIT
// The npm package, as installed from its tarball into an empty project,
// against the hand-worked tables and the list fixtures that the programs'
// own tests run, its failures, and its declarations.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';

import * as steuer from 'steuer';

import {dataTable, DATA, listCases} from './data_tables.mjs';

const read = (text) => steuer.read_amount(text, {separator: ','});
const close = (actual, expected, relative) =>
  assert.ok(Math.abs(actual - expected) <= relative * Math.abs(expected), `${actual} is not ${expected}`);

test('wages as worked out by hand', () => {
  for (const [wage, tax, social, total, position, share] of dataTable('wages.tsv')) {
    const r = steuer.wage_levies(wage, {separator: ','});
    assert.deepEqual([r.tax_text, r.social_text, r.total_text], [tax, social, total], wage);
    if (share) {
      assert.equal(r.share_text, `${share}% des Lohnes sind Abgaben`);
      assert.equal(r.share_position, Number(position));
      close(r.share, read(share), 1e-13);
    } else {
      assert.deepEqual([r.share, r.share_position, r.share_text], [null, null, ''], wage);
    }
    close(r.total, read(total), 1e-14);
  }
});

// The share's sentences are kept once made; each must still follow the
// call's separator, in turns.
test("a share's sentence has the call's separator", () => {
  for (const separator of ['.', ',', '\u066B', ',', '.', '\u066B']) {
    assert.equal(steuer.wage_levies('2000', {separator}).share_text, `23${separator}5% des Lohnes sind Abgaben`);
    assert.equal(steuer.wage_levies('1000', {separator}).share_text, '19% des Lohnes sind Abgaben');
  }
});

test('VAT as worked out by hand', () => {
  for (const [price, vat] of dataTable('prices.tsv')) {
    const r = steuer.vat(price, {separator: ','});
    assert.equal(r.vat_text, vat, price);
    assert.equal(r.price, read(price));
  }
});

test("failures throw one type with the programs' text and kind", () => {
  const cases = [
    ['12a', ',', steuer.Kind.BAD_AMOUNT, "'12a' is not a valid floating point value."],
    ['1\t5', ',', steuer.Kind.BAD_AMOUNT, "'1\\t5' is not a valid floating point value."],
    [new Uint8Array([0x37, 0xff]), ',', steuer.Kind.BAD_AMOUNT, "'7\\xff' is not a valid floating point value."],
    ['2E308', ',', steuer.Kind.OVERFLOW, 'Floating point overflow.'],
    ['1'.repeat(32768), ',', steuer.Kind.TOO_LONG, 'Amount text longer than 32767 bytes.'],
    ['ü'.repeat(16384), ',', steuer.Kind.TOO_LONG, 'Amount text longer than 32767 bytes.'],
    ['1', '5', steuer.Kind.BAD_SEPARATOR,
     'the decimal separator must not be a digit, sign, E, e, blank, control or invisible character.'],
  ];
  for (const [amount, separator, kind, text] of cases) {
    assert.throws(() => steuer.wage_levies(amount, {separator}), (error) => {
      assert.ok(error instanceof steuer.SteuerError && error instanceof Error);
      assert.deepEqual([error.kind, error.message], [kind, text]);
      return true;
    });
  }
  for (const separator of ['', ',,', 42])
    assert.throws(() => steuer.vat('1', {separator}), {name: 'TypeError', message: 'separator must be one character'});
  assert.equal(steuer.vat('1\u066b5', {separator: '\u066b'}).vat_text, '0\u066b3');
  const arabic = steuer.wage_levies('2000\u066b5', {separator: '\u066b'});
  assert.deepEqual([arabic.tax_text, arabic.total_text, arabic.share_text],
                   ['300\u066b075', '470\u066b1175', '23\u066b5% des Lohnes sind Abgaben']);
});

test('a mistyped option is refused, not passed over for its default', async () => {
  // Each would otherwise compute: with "." for the separator, or a column found by itself.
  const refused = {name: 'TypeError', message: /^no option 'seperator': the options are separator$/};
  assert.throws(() => steuer.wage_levies('2000', {seperator: ','}), refused);
  assert.throws(() => steuer.vat_columns(['1'], {seperator: ','}), refused);
  assert.throws(() => steuer.write_amount(1.5, {seperator: ','}), refused);
  assert.throws(() => new steuer.List('wage', {colum: 'Lohn'}), {name: 'TypeError', message: /^no option 'colum': .*column/});
  await assert.rejects(steuer.table([new TextEncoder().encode('Name;Lohn\nA;2000\n')], memoryTarget().stream, 'wage',
                                    {separator: ',', thousand: '.'}),
                       {name: 'TypeError', message: /^no option 'thousand'/});
  assert.throws(() => steuer.vat('1', null), {name: 'TypeError', message: 'options is an object'});
  // What an options object inherits is no option of its own.
  assert.equal(steuer.vat('1', Object.create({seperator: ','})).vat_text, '0.2');
});

test('many amounts in one call keep their order and failures', () => {
  const results = steuer.wage_levies_many(['1000', 'x', new Uint8Array([0x30]), '2000,5'].values(), {separator: ','});
  assert.deepEqual(results.map((r) => r instanceof steuer.SteuerError), [false, true, false, false]);
  assert.deepEqual([results[1].kind, results[1].message],
                   [steuer.Kind.BAD_AMOUNT, "'x' is not a valid floating point value."]);
  assert.deepEqual(results.filter((r) => !(r instanceof Error)).map((r) => r.total_text), ['190', '0', '470,1175']);
  assert.deepEqual(steuer.vat_many(['100', '19.99']).map((r) => r.vat_text), ['20', '3.998']);
});

test('columns hold the numbers of many amounts', () => {
  const columns = steuer.wage_levies_columns(['2000', 'x', '0', new TextEncoder().encode('2000,5')].values(),
                                             {separator: ','});
  const full = steuer.wage_levies('2000,5', {separator: ','});
  assert.deepEqual([...columns.tax], [300, NaN, 0, full.tax]);
  assert.deepEqual([...columns.total].slice(2), [0, full.total]);
  assert.deepEqual([...columns.share], [23.5, NaN, NaN, full.share]);
  assert.deepEqual([...columns.share_position], [24, 0, 0, 23]);
  assert.deepEqual([...columns.failures.keys()], [1]);
  assert.equal(columns.failures.get(1).message, "'x' is not a valid floating point value.");
  const vat = steuer.vat_columns(['19,99', '2E308'], {separator: ','});
  assert.deepEqual([...vat.vat], [steuer.vat('19,99', {separator: ','}).vat, NaN]);
  assert.equal(vat.failures.get(1).kind, steuer.Kind.OVERFLOW);
});

test('columns of a list longer than a piece are the calls for one, row by row', () => {
  const odd = ['', 'abc', '1e400', '0', '-0', '-500', '2000\u066b5', '1'.repeat(steuer.MAX_AMOUNT_BYTES + 1),
               new TextEncoder().encode('1500,5'), new Uint8Array(steuer.MAX_AMOUNT_BYTES + 1).fill(0x31)];
  const hand = dataTable('wages.tsv').map((row) => row[0]);
  const amounts = Array.from({length: 9000}, (_, i) => (i % 7 === 3 ? odd[i % odd.length] : hand[i % hand.length]));
  for (const separator of [',', '\u066b']) {
    const columns = steuer.wage_levies_columns(amounts, {separator});
    amounts.forEach((amount, i) => {
      let one;
      try {
        one = steuer.wage_levies(amount, {separator});
      } catch (error) {
        assert.deepEqual([columns.failures.get(i)?.message, columns.failures.get(i)?.kind], [error.message, error.kind]);
        one = {wage: NaN, tax: NaN, social: NaN, total: NaN, share: NaN, share_position: 0};
      }
      const row = ['wage', 'tax', 'social', 'total', 'share'].map((name) => columns[name][i]);
      assert.deepEqual([...row, columns.share_position[i]],
                       [one.wage, one.tax, one.social, one.total, one.share ?? NaN, one.share_position ?? 0], `${i}`);
    });
    assert.ok([...columns.failures.keys()].some((i) => i >= 8192), 'no failure in the last piece');
  }
  const refused = steuer.wage_levies_columns(['1', '2'], {separator: '7'});
  assert.deepEqual([...refused.failures.values()].map((e) => e.kind), [steuer.Kind.BAD_SEPARATOR, steuer.Kind.BAD_SEPARATOR]);
  assert.ok(Number.isNaN(refused.wage[1]));
});

test('calls for many refuse one text and name what is no text', () => {
  for (const many of [steuer.wage_levies_many, steuer.vat_many, steuer.wage_levies_columns, steuer.vat_columns]) {
    for (const one of ['2000', new TextEncoder().encode('2000')])  // not 2, 0, 0, 0
      assert.throws(() => many(one), {name: 'TypeError', message: /not one text/});
    assert.throws(() => many(['1', 2.5]), {name: 'TypeError', message: /string or a Uint8Array, not number/});
  }
});

test('amounts read and written as the programs do', () => {
  assert.equal(steuer.read_amount(' -1,5E2 ', {separator: ','}), -150);
  assert.equal(steuer.write_amount(1.5e15, {separator: '\u066b'}), '1\u066b5E15');
  assert.equal(steuer.write_amount(1 / 3), '0.333333333333333');
  assert.throws(() => steuer.write_amount(NaN), {kind: steuer.Kind.INVALID_OP});
  assert.ok(steuer.usable_decimal_separator('\u066b') && !steuer.usable_decimal_separator('\u00a0'));
  assert.ok(steuer.usable_thousands_separator('\u00a0') && !steuer.usable_thousands_separator('e'));
  assert.match(steuer.library_version(), /^\d+\.\d+\.\d+$/);
});

test('a wage of 0 has no share, and the window names why', () => {
  const zero = steuer.wage_levies('0');
  assert.deepEqual([zero.tax_text, zero.total_text, zero.share, zero.share_position], ['keine Steuern', '0', null, null]);
  assert.equal(steuer.kind_text(steuer.Kind.INVALID_OP), 'Invalid floating point operation.');
  assert.equal(steuer.kind_text(steuer.Kind.BAD_AMOUNT), '');
  assert.throws(() => steuer.wage_levies('1'.repeat(steuer.MAX_AMOUNT_BYTES + 1)), {kind: steuer.Kind.TOO_LONG});
  assert.equal(steuer.wage_levies('0'.repeat(steuer.MAX_AMOUNT_BYTES - 4) + '2000').total_text, '470');
});

// steuer-cli's --separator, --thousands and --column as options.
function optionsOf(testCase) {
  const options = {...testCase.options};
  if (/^\d+$/.test(options.column ?? '')) options.column = Number(options.column);
  return options;
}

function joined(parts) {
  return Buffer.concat(parts.map((part) => Buffer.from(part)));
}

// A target that keeps what is written, and whether it was aborted.
function memoryTarget() {
  const target = {parts: [], aborted: false};
  target.stream = new WritableStream({
    write(chunk) { target.parts.push(chunk); },
    abort() { target.aborted = true; },
  });
  return target;
}

test('list fixtures come out as steuer-cli writes them', async () => {
  for (const testCase of listCases()) {
    const source = readFileSync(testCase.file);
    const mode = testCase.mode === 'lohn' ? 'wage' : 'vat';
    const options = optionsOf(testCase);
    const target = memoryTarget();
    const blocks = [source.subarray(0, 7), source.subarray(7)];
    if (testCase.status === 2) {
      await assert.rejects(steuer.table(blocks, target.stream, mode, options), steuer.SteuerError, testCase.name);
      assert.deepEqual([target.parts.length, target.aborted], [0, true], 'nothing written of such a list');
      continue;
    }
    const expected = readFileSync(testCase.expected);
    const summary = await steuer.table(blocks, target.stream, mode, options);
    assert.deepEqual(joined(target.parts), expected, testCase.name);
    assert.equal(summary.failed > 0 ? 1 : 0, testCase.status, testCase.name);
    // A web stream, and a session fed a byte at a time, give the same.
    const again = memoryTarget();
    await steuer.table(new Blob([source]).stream(), again.stream, mode, options);
    assert.deepEqual(joined(again.parts), expected, testCase.name);
    const session = new steuer.List(mode, options);
    const fed = [...source].map((_, i) => session.feed(source.subarray(i, i + 1)));
    assert.deepEqual(joined([...fed, session.finish()]), expected, testCase.name);
    session.free();
    // Lent to a sink instead: the same bytes, each view copied in time.
    const lending = new steuer.List(mode, options);
    const lent = [];
    const keep = (output) => lent.push(output.slice());
    assert.equal(lending.feed(source, keep), undefined);
    lending.finish(keep);
    assert.deepEqual(joined(lent), expected, testCase.name);
    lending.free();
  }
});

test('a list failure names its kind and candidates', async () => {
  const ambiguous = readFileSync(`${DATA}/lists/ambiguous.csv`);
  await assert.rejects(steuer.table([ambiguous], memoryTarget().stream, 'wage', {separator: ','}), (error) => {
    assert.equal(error.kind, steuer.Kind.LIST_COLUMN);
    assert.ok(error.candidates.length === 2 && error.columns.length >= 2);
    assert.ok(error.candidates.every((n) => error.columns[n - 1] !== undefined));
    return true;
  });
  assert.throws(() => new steuer.List('vat', {separator: ',', thousands: ','}), {kind: steuer.Kind.LIST_OPTIONS});
  for (const mode of ['lohn', 'toString', '__proto__'])
    assert.throws(() => new steuer.List(mode), {name: 'TypeError', message: /mode must be/}, mode);
  for (const encoding of ['latin-1', 'constructor', '__proto__'])
    assert.throws(() => new steuer.List('wage', {encoding}), {name: 'TypeError', message: /encoding must be/}, encoding);
  // A path for a stream, or node's own Writable, is named rather than met later as a missing method.
  await assert.rejects(steuer.table('liste.csv', memoryTarget().stream), {name: 'TypeError', message: /^source is/});
  await assert.rejects(steuer.table([ambiguous], {write() {}}), {name: 'TypeError', message: /Writable\.toWeb/});
  const freed = new steuer.List('vat');
  freed.free();
  assert.throws(() => freed.feed(new Uint8Array(1)), {kind: steuer.Kind.MISUSE});
});

test('summary and hints', () => {
  const session = new steuer.List('wage', {separator: ','});
  session.feed(Uint8Array.from('Lohn\n1.234,5\n2.000,0\nzw\xf6lf\n', (c) => c.charCodeAt(0)));
  session.finish();
  assert.deepEqual([session.rows, session.failed, session.encoding, session.encoding_guessed],
                   [3, 3, 'Windows-1252', true]);
  assert.deepEqual(session.thousands_hint, [2, '.', null]);
  assert.equal(session.other_decimal_hint, null);
  assert.equal(session.groups_hint, null);
  assert.equal(session.currency_hint, null);
  const grouped = new steuer.List('wage');
  grouped.feed(new TextEncoder().encode('Lohn\n2.000\n3.500\n'));
  grouped.finish();
  assert.deepEqual([grouped.failed, grouped.groups_hint], [0, [2, ',', '.']]);
  const currency = new steuer.List('wage', {separator: ','});
  currency.feed(new TextEncoder().encode('Lohn\n2.000,00 kr.\nkr 1\u00a0500,00\n'));
  currency.finish();
  assert.deepEqual([currency.failed, currency.currency_hint, currency.thousands_hint], [2, 2, null]);
  assert.equal(currency.totals_hint, null);
  const totals = new steuer.List('wage');
  totals.feed(new TextEncoder().encode('Name;Lohn\nA;1000\nB;2000\nSumme;3000\n'));
  totals.finish();
  assert.deepEqual([totals.failed, totals.totals_hint], [0, 1]);
});

test('a list summary tells its hints as sentences', async () => {
  const summaryOf = (text, options) => steuer.table([new TextEncoder().encode(text)],
                                                     new WritableStream(), 'wage', options);
  assert.deepEqual((await summaryOf('Lohn\n2.000\n3.500\n')).warnings, [
    "2 amounts have three digits after '.' as thousands groups do ('2.000' read as 2) and none has '.' " +
    "elsewhere: if they are thousands, give {separator: ',', thousands: '.'}"]);
  assert.deepEqual((await summaryOf('Lohn\n1.234,5\n2.000,0\n')).warnings,
                   ["2 amounts that failed read with {separator: ',', thousands: '.'}"]);
  const [currency] = (await summaryOf('Lohn\n2000 kr\n')).warnings;
  assert.match(currency, /^1 amount that failed carries a currency, as cells formatted as currency are saved:/);
  const [total] = (await summaryOf('Name;Lohn\nA;1000\nB;2000\nSumme;3000\n')).warnings;
  assert.match(total, /^1 row holds the sum of the wages above it: its levies are those of that sum, not the sum /);
  assert.deepEqual((await summaryOf('Lohn\n2000\n1500,5\n', {separator: ','})).warnings, []);
});

test('the declarations name what the module has', () => {
  const main = createRequire(import.meta.url).resolve('steuer');
  const declarations = readFileSync(main.replace(/index\.js$/, 'index.d.ts'), 'utf8');
  const declared = [...declarations.matchAll(/^export declare (?:function|class|const) (\w+)/gm)].map((m) => m[1]);
  assert.deepEqual(declared.sort(), Object.keys(steuer).sort());
});
