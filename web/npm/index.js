// SPDX-License-Identifier: MIT
// steuer: wage levies and 20 % VAT on amounts in kroner, and payroll or
// price lists as spreadsheets export them, exact to the bit as the
// Steuerberechnung programs compute them. The calculations are libsteuer's,
// compiled to WebAssembly; this file turns JavaScript values into its C
// interface and back, with the Python module's names.
import createSteuer from './steuer-wasm.js';

const m = await createSteuer();

// The longest amount text read (STEUER_MAX_AMOUNT_BYTES): longer ones fail
// with Kind.TOO_LONG.
export const MAX_AMOUNT_BYTES = 32767;
// steuer_js_wage_levies's result (web/npm/Glue.cpp checks the layout):
// the five doubles, then the texts where the calculation wrote them, each
// in a field of its own, the share's after its flag and position.
const kWageResultBytes = 264;
const kWageTexts = 40, kTextField = 48;
const kHasShare = kWageTexts + 3 * kTextField, kSharePosition = kHasShare + 4, kShareText = kSharePosition + 4;
const kVatResultBytes = 48;
const kWageNumbersBytes = 48;  // steuer_wage_numbers_result, the larger of the two numbers' results

export const Kind = Object.freeze({
  BAD_AMOUNT: 1,
  INVALID_OP: 2,
  OVERFLOW: 3,
  TOO_LONG: 4,
  BAD_SEPARATOR: 5,
  LIST_OPTIONS: 6,
  LIST_COLUMN: 7,
  LIST_ENCODING: 8,
  LIST_ROW_TOO_LONG: 9,
  LIST_WORKBOOK: 10,
  WRITE_FAILED: 11,
  NO_MEMORY: 12,
  MISUSE: 13,
});

// A failure, with the text the programs show for it (its message) and its
// kind; for Kind.LIST_COLUMN the header's columns and the numbers (from 1)
// of those that could each be the amounts' column.
export class SteuerError extends Error {
  constructor(text, kind, columns = [], candidates = []) {
    super(text);
    this.name = 'SteuerError';
    this.text = text;
    this.kind = kind;
    this.columns = Object.freeze([...columns]);
    this.candidates = Object.freeze([...candidates]);
  }
}

// Memory the calls share: JavaScript runs one call at a time, so one of
// each is enough. The heap's views are read anew after every call, which
// may have grown the memory.
const scratch = {failure: m._malloc(4), wage: m._malloc(kWageResultBytes), vat: m._malloc(kVatResultBytes),
                 numbers: m._malloc(kWageNumbersBytes),
                 input: {address: 0, capacity: 0}};
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The address of an area of the module's memory that holds at least
// `bytes`, kept for the next call in `area` and grown (to `least` bytes at
// first) when it is too small.
function areaOf(area, bytes, least) {
  if (bytes <= area.capacity) return area.address;
  m._free(area.address);
  area.capacity = Math.max(bytes, least);
  area.address = m._malloc(area.capacity);
  if (area.address === 0) {
    area.capacity = 0;
    throw new SteuerError('Out of memory.', Kind.NO_MEMORY);
  }
  return area.address;
}

const kScratchBytes = 256;  // the scratch area's least room
function room(bytes) {
  return areaOf(scratch.input, bytes, kScratchBytes);
}
room(kScratchBytes);

// The room a text (a string, or its bytes as read) takes as UTF-8: at most
// three bytes a UTF-16 unit. A text too long to be an amount is not
// copied, as the library refuses it by its length; it takes a byte, so
// that it has a place.
function textRoom(text) {
  if (typeof text !== 'string' && !(text instanceof Uint8Array))
    throw new TypeError(`an amount is a string or a Uint8Array, not ${typeof text}`);
  if (text.length > MAX_AMOUNT_BYTES) return 1;
  return Math.max(1, typeof text === 'string' ? 3 * text.length : text.length);
}

// Puts a text at `at` in textRoom(text) bytes as UTF-8 and gives its size.
function writeText(text, heap, at) {
  if (text instanceof Uint8Array) {
    if (text.length <= MAX_AMOUNT_BYTES) heap.set(text, at);
    return text.length;
  }
  if (text.length > MAX_AMOUNT_BYTES) return MAX_AMOUNT_BYTES + 1;
  const ascii = writeAscii(text, heap, at);
  return ascii >= 0 ? ascii : writeEncoded(text, heap, at);
}

function writeEncoded(text, heap, at) {
  return encoder.encodeInto(text, heap.subarray(at, at + text.length * 3)).written;
}

// Amounts are mostly ASCII: copied by hand, which beats the encoder's call
// for a few bytes. Its size, or -1 where a character is not ASCII. Small,
// so that the short text's way inlines it.
function writeAscii(text, heap, at) {
  const n = text.length;
  for (let i = 0; i < n; ++i) {
    const c = text.charCodeAt(i);
    if (c >= 0x80) return -1;
    heap[at + i] = c;
  }
  return n;
}

// A text into the scratch area, at scratch.input.address (read after
// this call, which may move it): its size. The area always has room for a
// short string, which goes in without the general way's checks: most
// texts are that, and the general way's calls would not all be inlined
// into the caller's.
const kShortText = Math.floor(kScratchBytes / 3);  // at most 3 bytes a character
function putText(text) {
  if (typeof text === 'string' && text.length <= kShortText) {
    const heap = m.HEAPU8, at = scratch.input.address, ascii = writeAscii(text, heap, at);
    return ascii >= 0 ? ascii : writeEncoded(text, heap, at);
  }
  return writeText(text, m.HEAPU8, room(textRoom(text)));
}

function putBytes(bytes) {
  if (!(bytes instanceof Uint8Array)) throw new TypeError('a block is a Uint8Array');
  const at = room(bytes.length);
  m.HEAPU8.set(bytes, at);
  return at;
}

// The NUL-terminated text at `address`, of at most `bytes` bytes.
function textAt(address, bytes) {
  const heap = m.HEAPU8;
  const end = heap.indexOf(0, address);
  return decoder.decode(heap.subarray(address, Math.min(end < 0 ? heap.length : end, address + bytes)));
}

// A result's text of `length` bytes: mostly a few ASCII characters, which
// one String.fromCharCode with them as its arguments makes many times
// faster than a decoder's call would (a call's cost is mostly its
// strings). The texts are digits, '-', 'E' and the separator, so they are
// ASCII whenever the separator is. A call's results choose their maker
// once.
const textMaker = (separator) => separator < 0x80 ? fromAscii : decoded;
function decoded(heap, at, length) {
  return decoder.decode(heap.subarray(at, at + length));
}
function resultText(heap, at, length, separator) {
  return textMaker(separator)(heap, at, length);
}

// Up to sixteen characters (most amount texts; "1234567,89012345" has
// sixteen) by one call with them as arguments; more in pieces of sixteen.
// Pieces cost a string each and one more for the whole.
function fromAscii(h, at, length) {
  switch (length) {
    case 0: return '';
    case 1: return String.fromCharCode(h[at]);
    case 2: return String.fromCharCode(h[at], h[at + 1]);
    case 3: return String.fromCharCode(h[at], h[at + 1], h[at + 2]);
    case 4: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3]);
    case 5: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4]);
    case 6: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5]);
    case 7: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6]);
    case 8: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6],
      h[at + 7]);
    case 9: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6],
      h[at + 7], h[at + 8]);
    case 10: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6],
      h[at + 7], h[at + 8], h[at + 9]);
    case 11: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6],
      h[at + 7], h[at + 8], h[at + 9], h[at + 10]);
    case 12: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6],
      h[at + 7], h[at + 8], h[at + 9], h[at + 10], h[at + 11]);
    case 13: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6],
      h[at + 7], h[at + 8], h[at + 9], h[at + 10], h[at + 11], h[at + 12]);
    case 14: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6],
      h[at + 7], h[at + 8], h[at + 9], h[at + 10], h[at + 11], h[at + 12], h[at + 13]);
    case 15: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6],
      h[at + 7], h[at + 8], h[at + 9], h[at + 10], h[at + 11], h[at + 12], h[at + 13], h[at + 14]);
    case 16: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6],
      h[at + 7], h[at + 8], h[at + 9], h[at + 10], h[at + 11], h[at + 12], h[at + 13], h[at + 14], h[at + 15]);
    default: return fromAscii(h, at, 16) + fromAscii(h, at + 16, length - 16);
  }
}

function cString(address) {
  return address === 0 ? '' : textAt(address, Infinity);
}

// The failure a call left in scratch.failure, as an error; freed here.
function errorOf(kind) {
  const failure = m.HEAPU32[scratch.failure >> 2];
  if (failure === 0) {
    return new SteuerError(kind === Kind.NO_MEMORY ? 'Out of memory.' : kind_text(kind), kind);
  }
  const columns = [];
  for (let i = 0; i < m._steuer_failure_column_count(failure); ++i)
    columns.push(cString(m._steuer_failure_column(failure, i)));
  const candidates = [];
  for (let i = 0; i < m._steuer_failure_candidate_count(failure); ++i)
    candidates.push(m._steuer_failure_candidate(failure, i));
  const error = new SteuerError(cString(m._steuer_failure_text(failure)), kind, columns, candidates);
  m._steuer_failure_free(failure);
  return error;
}

function check(kind) {
  if (kind !== 0) throw errorOf(kind);
}

// A separator is one character, given as a string.
function codePoint(c, what) {
  if (typeof c === 'string' && c.length === 1) return c.charCodeAt(0);  // the usual case, without a string made
  if (typeof c !== 'string' || c.length === 0 || String.fromCodePoint(c.codePointAt(0)) !== c)
    throw new TypeError(`${what} must be one character`);
  return c.codePointAt(0);
}

// An option's name mistyped would otherwise go unnoticed, and the call
// would use the option's default: "." for the separator, a column of its
// own choosing. Python refuses such names as its keyword arguments; so
// does this.
const kAmountOptions = ['separator'];
const kListOptions = ['separator', 'thousands', 'delimiter', 'column', 'header', 'header_row', 'encoding',
                      'write_utf8'];

const kNoOptions = Object.freeze({});

function unknownOption(name, known) {
  return new TypeError(`no option '${name}': the options are ${known.join(', ')}`);
}

function checkOptions(options) {
  if (options === null || typeof options !== 'object') throw new TypeError('options is an object');
}

// An amount's options: the separator alone, checked on every call. Kept
// small, as the calls' own steps are, so that the engine inlines them all
// into the call.
function separatorOf(options) {
  if (options === kNoOptions) return 0x2E;  // the calls' default, '.'
  checkAmountOptions(options);
  return codePoint(options.separator ?? '.', 'separator');
}

function checkAmountOptions(options) {
  checkOptions(options);
  for (const name in options)
    if (name !== 'separator' && Object.hasOwn(options, name)) throw unknownOption(name, kAmountOptions);
}

function listSeparatorOf(options) {
  checkOptions(options);
  for (const name in options)
    if (!kListOptions.includes(name) && Object.hasOwn(options, name)) throw unknownOption(name, kListOptions);
  return codePoint(options.separator ?? '.', 'separator');
}

const kShareSuffix = '% des Lohnes sind Abgaben';

// The results of steuer_js_wage_levies and steuer_js_vat, whose value
// holds the kind in its low eight bits and, on success, the lengths of the
// texts above them, six bits each.
const kindOf = (packed) => packed & 0xff;
const textLength = (packed, n) => (packed >>> (8 + 6 * n)) & 63;

function wageResult(packed, separator) {
  const at = scratch.wage;
  const numbers = m.HEAPF64;
  const heap = m.HEAPU8;
  const first = at >> 3;
  const hasShare = heap[at + kHasShare] !== 0;
  const text = textMaker(separator);
  return {
    wage: numbers[first],
    tax: numbers[first + 1],
    social: numbers[first + 2],
    total: numbers[first + 3],
    share: hasShare ? numbers[first + 4] : null,
    share_position: hasShare ? m.HEAP32[(at + kSharePosition) >> 2] : null,
    tax_text: text(heap, at + kWageTexts, textLength(packed, 0)),
    social_text: text(heap, at + kWageTexts + kTextField, textLength(packed, 1)),
    total_text: text(heap, at + kWageTexts + 2 * kTextField, textLength(packed, 2)),
    share_text: hasShare ? shareSentence(at + kShareText, textLength(packed, 3), separator) : '',
  };
}

// The share's sentence. All wages of a bracket have the same share, so
// the texts are few: each made once, then found by its length and first
// eight bytes (the amount and the suffix's start) among the last few.
const kKnownShares = 8;
const knownShares = {words: new Int32Array(2 * kKnownShares), lengths: new Int8Array(kKnownShares).fill(-1),
                     sentences: new Array(kKnownShares).fill(''), next: 0};
function shareSentence(at, length, separator) {
  const heap32 = m.HEAP32, low = heap32[at >> 2], high = heap32[(at >> 2) + 1];
  const {words, lengths, sentences} = knownShares;
  for (let i = 0; i < kKnownShares; ++i)
    if (lengths[i] === length && words[2 * i] === low && words[2 * i + 1] === high) return sentences[i];
  const sentence = resultText(m.HEAPU8, at, length, separator) + kShareSuffix;
  if (length <= 8) {
    const i = knownShares.next;
    knownShares.next = (i + 1) % kKnownShares;
    lengths[i] = length, words[2 * i] = low, words[2 * i + 1] = high, sentences[i] = sentence;
  }
  return sentence;
}

function vatResult(packed, separator) {
  const at = scratch.vat;
  return {price: m.HEAPF64[at >> 3], vat: m.HEAPF64[(at >> 3) + 1],
          vat_text: resultText(m.HEAPU8, at + 16, textLength(packed, 0), separator)};
}

// The levies into scratch.wage, and the value steuer_js_wage_levies
// returns.
function wageLeviesInto(amount, separator) {
  const size = putText(amount);
  return m._steuer_js_wage_levies(scratch.input.address, size, separator, scratch.wage, scratch.failure);
}

function vatInto(price, separator) {
  const size = putText(price);
  return m._steuer_js_vat(scratch.input.address, size, separator, scratch.vat, scratch.failure);
}

// The wage page's results: amounts as numbers and as the program's texts;
// a wage of 0 has no share (share and share_position null).
export function wage_levies(amount, options = kNoOptions) {
  const separator = separatorOf(options);
  const packed = wageLeviesInto(amount, separator);
  if (kindOf(packed) !== 0) throw errorOf(kindOf(packed));
  return wageResult(packed, separator);
}

// 20 % VAT on a price.
export function vat(price, options = kNoOptions) {
  const separator = separatorOf(options);
  const packed = vatInto(price, separator);
  if (kindOf(packed) !== 0) throw errorOf(kindOf(packed));
  return vatResult(packed, separator);
}

// The amounts of a call for many: any iterable of texts, but not one text,
// whose characters would each pass for an amount ('2000' as 2, 0, 0, 0).
function amountsOf(amounts) {
  if (typeof amounts === 'string' || amounts instanceof Uint8Array)
    throw new TypeError('amounts is an iterable of texts, not one text: wage_levies and vat take one');
  return Array.from(amounts);
}

// Many amounts at once: a result, or a SteuerError in place of each that fails.
export function wage_levies_many(amounts, options = kNoOptions) {
  const separator = separatorOf(options);
  return amountsOf(amounts).map((amount) => {
    const packed = wageLeviesInto(amount, separator);
    return kindOf(packed) === 0 ? wageResult(packed, separator) : errorOf(kindOf(packed));
  });
}

export function vat_many(prices, options = kNoOptions) {
  const separator = separatorOf(options);
  return amountsOf(prices).map((price) => {
    const packed = vatInto(price, separator);
    return kindOf(packed) === 0 ? vatResult(packed, separator) : errorOf(kindOf(packed));
  });
}

// The numbers of many amounts at once, without their texts, a column each
// (Float64Array; share_position an Int32Array): the fast way to the values
// of a long list. A failed amount's row holds NaN (share_position 0) and
// its SteuerError stands in `failures` under its index; a wage of 0's share
// is NaN.
export function wage_levies_columns(amounts, options = kNoOptions) {
  const separator = separatorOf(options);
  const texts = amountsOf(amounts);
  const count = texts.length;
  const columns = {
    wage: new Float64Array(count), tax: new Float64Array(count), social: new Float64Array(count),
    total: new Float64Array(count), share: new Float64Array(count), share_position: new Int32Array(count),
    failures: new Map(),
  };
  if (m._steuer_usable_decimal_separator(separator) === 0) {
    // Every amount fails, each with the call for one's error.
    texts.forEach((text, i) => {
      for (const name of kNumberColumns) columns[name][i] = NaN;
      columns.failures.set(i, wageNumbersFailure(text, separator));
    });
    return columns;
  }
  for (let start = 0; start < count; start += kPieceRows)
    wageColumnsPiece(texts, start, Math.min(kPieceRows, count - start), separator, columns);
  return columns;
}

// The columns call's rows at a time: its texts, their places and sizes,
// and its columns lie in one area of the module's memory, kept for the
// next call.
const kPieceRows = 4096;
const kNumberColumns = ['wage', 'tax', 'social', 'total', 'share'];  // the doubles', as the C struct orders them
const kRowBytes = 5 * 8 + 4 * 4;  // five doubles; the position, kind, place and size
const piece = {area: {address: 0, capacity: 0}, columns: m._malloc(24)};

function wageColumnsPiece(texts, start, rows, separator, columns) {
  let textBytes = 0;
  for (let i = start; i < start + rows; ++i) textBytes += textRoom(texts[i]);
  const area = areaOf(piece.area, rows * kRowBytes + textBytes, 1 << 16);
  const heap = m.HEAPU8, words = m.HEAPU32;
  const doubles = area, positions = area + 5 * 8 * rows, kinds = positions + 4 * rows;
  const places = kinds + 4 * rows, sizes = places + 4 * rows;
  let at = sizes + 4 * rows;
  for (let i = 0; i < rows; ++i) {
    words[(places >> 2) + i] = at;
    words[(sizes >> 2) + i] = writeText(texts[start + i], heap, at);
    at += textRoom(texts[start + i]);
  }
  for (let c = 0; c < 5; ++c) words[(piece.columns >> 2) + c] = doubles + 8 * c * rows;
  words[(piece.columns >> 2) + 5] = positions;
  m._steuer_wage_levies_columns(places, sizes, rows, separator, piece.columns, kinds);
  const numbers = m.HEAPF64;
  kNumberColumns.forEach((name, c) =>
    columns[name].set(numbers.subarray((doubles >> 3) + c * rows, (doubles >> 3) + (c + 1) * rows), start));
  columns.share_position.set(m.HEAP32.subarray(positions >> 2, (positions >> 2) + rows), start);
  const failed = [];
  for (let i = 0; i < rows; ++i) if (m.HEAP32[(kinds >> 2) + i] !== 0) failed.push(i);
  for (const i of failed) columns.failures.set(start + i, wageNumbersFailure(texts[start + i], separator));
}

// The error of an amount the columns call failed, from the call for one.
function wageNumbersFailure(amount, separator) {
  const size = putText(amount);
  return errorOf(m._steuer_wage_levies_numbers(scratch.input.address, size, separator, scratch.numbers,
                                               scratch.failure));
}

// The numbers of many prices' VAT at once, as wage_levies_columns.
export function vat_columns(prices, options = kNoOptions) {
  const separator = separatorOf(options);
  const texts = amountsOf(prices);
  const columns = {price: new Float64Array(texts.length), vat: new Float64Array(texts.length), failures: new Map()};
  const at = scratch.numbers;
  texts.forEach((text, i) => {
    const size = putText(text);
    const kind = m._steuer_vat_numbers(scratch.input.address, size, separator, at, scratch.failure);
    columns.price[i] = kind === 0 ? m.HEAPF64[at >> 3] : NaN;
    columns.vat[i] = kind === 0 ? m.HEAPF64[(at >> 3) + 1] : NaN;
    if (kind !== 0) columns.failures.set(i, errorOf(kind));
  });
  return columns;
}

// An amount text read as the programs read it, into the number it is stored as.
export function read_amount(text, options = kNoOptions) {
  const separator = separatorOf(options);
  const size = putText(text);
  const value = m._malloc(8);
  try {
    check(m._steuer_read_amount(scratch.input.address, size, separator, value, scratch.failure));
    return m.HEAPF64[value >> 3];
  } finally {
    m._free(value);
  }
}

// A number written as the programs write amounts (15 significant digits).
export function write_amount(value, options = kNoOptions) {
  if (typeof value !== 'number') throw new TypeError(`an amount is a number, not ${typeof value}`);
  const separator = separatorOf(options);
  const at = room(32);
  check(m._steuer_write_amount(value, separator, at, 0, scratch.failure));
  return cString(at);
}

export function usable_decimal_separator(c) {
  return m._steuer_usable_decimal_separator(codePoint(c, 'c')) !== 0;
}

export function usable_thousands_separator(c) {
  return m._steuer_usable_thousands_separator(codePoint(c, 'c')) !== 0;
}

// The text of a failure that names nothing of the input (Kind.INVALID_OP,
// Kind.OVERFLOW): what the window shows for a wage of 0's share; '' for the
// other kinds, whose texts name what failed.
export function kind_text(kind) {
  return cString(m._steuer_kind_text(kind));
}

export function library_version() {
  return cString(m._steuer_version());
}

// Without a prototype, so that a name such as "toString" finds nothing.
const kModes = {__proto__: null, wage: 0, vat: 1};
const kEncodings = {__proto__: null, 'utf-8': 1, utf8: 1, 'utf-16le': 2, 'utf-16be': 3, 'windows-1252': 4,
                    cp1252: 4};
const sessions = new FinalizationRegistry(({list, output}) => {
  m._steuer_list_free(list);
  m._steuer_js_output_free(output);
});

function setOptions(list, options) {
  const {thousands, delimiter, column, header, header_row: headerRow, encoding, write_utf8: writeUtf8} = options;
  if (thousands != null) m._steuer_list_set_thousands(list, codePoint(thousands, 'thousands'));
  if (delimiter != null) {
    if (![';', ',', '\t'].includes(delimiter)) throw new TypeError("delimiter must be ';', ',' or '\\t'");
    m._steuer_list_set_delimiter(list, delimiter.charCodeAt(0));
  }
  if (typeof column === 'number') {
    if (!Number.isInteger(column) || column < 1) throw new RangeError('column numbers count from 1');
    m._steuer_list_set_column_number(list, column);
  } else if (column != null) {
    const bytes = encoder.encode(String(column));
    m._steuer_list_set_column_name(list, putBytes(bytes), bytes.length);
  }
  if (header != null) m._steuer_list_set_header(list, header ? 1 : 2);
  if (headerRow != null) {
    if (!Number.isInteger(headerRow) || headerRow < 1) throw new RangeError('header_row counts from 1');
    m._steuer_list_set_header_row(list, headerRow);
  }
  if (encoding != null) {
    const number = kEncodings[String(encoding).toLowerCase()];
    if (number === undefined)
      throw new TypeError(`encoding must be utf-8, utf-16le, utf-16be or windows-1252, not '${encoding}'`);
    m._steuer_list_set_encoding(list, number);
  }
  m._steuer_list_set_write_utf8(list, writeUtf8 ? 1 : 0);
}

// A list session: feed() blocks of bytes, then finish(); each returns the
// output so far, or hands it to `sink` as a view into the module's memory
// that holds only during that call (no copy: for a caller that keeps it
// elsewhere at once, as a Blob does). Options as table() takes them. Its
// memory is freed with free(), or else when the session is collected.
export class List {
  #list;
  #output;

  constructor(mode = 'wage', options = kNoOptions) {
    if (!(mode in kModes)) throw new TypeError(`mode must be 'wage' or 'vat', not '${mode}'`);
    const list = m._steuer_list_new(kModes[mode], listSeparatorOf(options));
    const output = m._steuer_js_output_new();
    if (list === 0 || output === 0) {
      m._steuer_list_free(list);
      m._steuer_js_output_free(output);
      throw new SteuerError('Out of memory.', Kind.NO_MEMORY);
    }
    this.#list = list;
    this.#output = output;
    sessions.register(this, {list, output}, this);
    try {
      setOptions(list, options);
      check(m._steuer_js_list_start(list, output, scratch.failure));
    } catch (error) {
      this.free();
      throw error;
    }
  }

  feed(block, sink) {
    const at = putBytes(block);
    return this.#step(m._steuer_list_feed(this.#live(), at, block.length, scratch.failure), sink);
  }

  finish(sink) {
    return this.#step(m._steuer_list_finish(this.#live(), scratch.failure), sink);
  }

  get rows() { return Number(m._steuer_list_rows(this.#list ?? 0)); }
  get failed() { return Number(m._steuer_list_failed(this.#list ?? 0)); }
  get encoding() { return cString(m._steuer_list_encoding(this.#list ?? 0)); }
  get encoding_guessed() { return m._steuer_list_encoding_guessed(this.#list ?? 0) !== 0; }
  get half_character_dropped() { return m._steuer_list_half_character_dropped(this.#list ?? 0) !== 0; }
  // [rows, character, thousands or null], or null without such rows.
  get other_decimal_hint() { return this.#hint(0); }
  get thousands_hint() { return this.#hint(1); }
  get groups_hint() { return this.#hint(2); }
  get currency_hint() { return this.#hintRows(3); }
  get totals_hint() { return this.#hintRows(4); }

  free() {
    if (this.#list === undefined) return;
    sessions.unregister(this);
    m._steuer_list_free(this.#list);
    m._steuer_js_output_free(this.#output);
    this.#list = this.#output = undefined;
  }

  #live() {
    if (this.#list === undefined) throw new SteuerError('the list session was freed', Kind.MISUSE);
    return this.#list;
  }

  // The output gathered by the call: a copy, or lent to the sink. A call
  // that fails gives out nothing.
  #step(kind, sink) {
    const words = m.HEAPU32;
    const at = this.#output >> 2;
    const [start, length] = [words[at], words[at + 1]];
    words[at + 1] = 0;
    check(kind);
    if (sink === undefined) return m.HEAPU8.slice(start, start + length);
    if (length > 0) sink(m.HEAPU8.subarray(start, start + length));
    return undefined;
  }

  #hint(which) {
    const at = room(8);
    const rows = Number(m._steuer_list_hint(this.#list ?? 0, which, at, at + 4));
    if (rows === 0) return null;
    const [character, thousands] = m.HEAPU32.subarray(at >> 2, (at >> 2) + 2);
    return [rows, String.fromCodePoint(character), thousands !== 0 ? String.fromCodePoint(thousands) : null];
  }

  // A hint that has only its count.
  #hintRows(which) {
    const rows = Number(m._steuer_list_hint(this.#list ?? 0, which, 0, 0));
    return rows === 0 ? null : rows;
  }
}

// Each hint of a list as a sentence, in steuer-cli's words with this
// module's option names.
function hintSentences(session) {
  const amounts = (n, one, many) => `${n} ${n === 1 ? one : many}`;
  const options = (separator, thousands) => {
    const given = [separator && `separator: '${separator}'`, thousands && `thousands: '${thousands}'`];
    return `{${given.filter(Boolean).join(', ')}}`;
  };
  const sentences = [];
  const failedRead = (n) => amounts(n, 'amount that failed reads', 'amounts that failed read');
  if (session.other_decimal_hint) {
    const [failed, decimal, thousands] = session.other_decimal_hint;
    sentences.push(`${failedRead(failed)} with ${options(decimal, thousands)}`);
  }
  if (session.thousands_hint) {
    const [failed, thousands] = session.thousands_hint;
    sentences.push(`${failedRead(failed)} with ${options(null, thousands)}`);
  }
  if (session.groups_hint) {
    const [read, decimal, mark] = session.groups_hint;
    sentences.push(`${amounts(read, 'amount has', 'amounts have')} three digits after '${mark}' as thousands ` +
      `groups do ('2${mark}000' read as 2) and none has '${mark}' elsewhere: if they are thousands, give ` +
      options(decimal, mark));
  }
  if (session.currency_hint) {
    sentences.push(`${amounts(session.currency_hint, 'amount that failed carries', 'amounts that failed carry')} ` +
      'a currency, as cells formatted as currency are saved: format the column as numbers in the spreadsheet ' +
      'and save the CSV again');
  }
  if (session.totals_hint) {
    sentences.push(amounts(session.totals_hint,
      'row holds the sum of the wages above it: its levies are those of that sum, not the sum',
      'rows hold the sums of the wages above them: their levies are those of the sums, not the sums') +
      " of the rows' levies, as the rates rise with the wage: add up the rows' results instead");
  }
  return Object.freeze(sentences);
}

// What came of a list: rows computed or failed, how it was read, hints,
// and the hints told as sentences.
function summaryOf(session) {
  return {
    rows: session.rows,
    failed: session.failed,
    encoding: session.encoding,
    encoding_guessed: session.encoding_guessed,
    half_character_dropped: session.half_character_dropped,
    other_decimal_hint: session.other_decimal_hint,
    thousands_hint: session.thousands_hint,
    groups_hint: session.groups_hint,
    currency_hint: session.currency_hint,
    totals_hint: session.totals_hint,
    warnings: hintSentences(session),
  };
}

async function* chunksOf(source) {
  if (typeof source.getReader === 'function') {
    const reader = source.getReader();
    try {
      for (let read = await reader.read(); !read.done; read = await reader.read()) yield read.value;
    } finally {
      reader.releaseLock();
    }
  } else {
    yield* source;
  }
}

// Works out a payroll list (mode "wage") or price list ("vat") as
// steuer-cli --table does, from `source` (a ReadableStream or an iterable
// of Uint8Array blocks, as node's streams are) into `target` (a
// WritableStream). Options: separator, thousands, delimiter, column (a name,
// or a number from 1), header (true or false), header_row, encoding,
// write_utf8. Resolves to the list's summary; rejects with a SteuerError
// when the list cannot be worked out, of which nothing is written.
export async function table(source, target, mode = 'wage', options = kNoOptions) {
  const iterable = (x) => typeof x[Symbol.asyncIterator] === 'function' || typeof x[Symbol.iterator] === 'function';
  if (typeof source === 'string' || source == null || (typeof source.getReader !== 'function' && !iterable(source)))
    throw new TypeError('source is a ReadableStream or an iterable of Uint8Array blocks (node: fs.createReadStream)');
  if (target == null || typeof target.getWriter !== 'function')
    throw new TypeError('target is a WritableStream (node: Writable.toWeb(stream))');
  const session = new List(mode, options);
  const writer = target.getWriter();
  try {
    for await (const block of chunksOf(source)) {
      const output = session.feed(block);
      if (output.length > 0) await writer.write(output);
    }
    const output = session.finish();
    if (output.length > 0) await writer.write(output);
    await writer.close();
    return summaryOf(session);
  } catch (error) {
    await writer.abort(error).catch(() => {});
    throw error;
  } finally {
    session.free();
  }
}
