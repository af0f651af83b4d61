// SPDX-License-Identifier: MIT
// The interface of index.js, for TypeScript and editors.

/** Why a calculation or a list failed (steuer_kind in libsteuer's steuer.h). */
export declare const Kind: {
  readonly BAD_AMOUNT: 1;
  readonly INVALID_OP: 2;
  readonly OVERFLOW: 3;
  readonly TOO_LONG: 4;
  readonly BAD_SEPARATOR: 5;
  readonly LIST_OPTIONS: 6;
  readonly LIST_COLUMN: 7;
  readonly LIST_ENCODING: 8;
  readonly LIST_ROW_TOO_LONG: 9;
  readonly LIST_WORKBOOK: 10;
  readonly WRITE_FAILED: 11;
  readonly NO_MEMORY: 12;
  readonly MISUSE: 13;
};
export type Kind = (typeof Kind)[keyof typeof Kind];

/** A failure, with the text the programs show for it (its message) and its kind. */
export declare class SteuerError extends Error {
  constructor(text: string, kind: Kind, columns?: readonly string[], candidates?: readonly number[]);
  readonly text: string;
  readonly kind: Kind;
  /** For Kind.LIST_COLUMN: the header's fields. */
  readonly columns: readonly string[];
  /** For Kind.LIST_COLUMN: the numbers (from 1) of the fields that could each be the amounts' column. */
  readonly candidates: readonly number[];
}

/**
 * The decimal separator amounts are read and written with: one character, "." unless given.
 * An option of another name throws a TypeError.
 */
export interface AmountOptions {
  separator?: string;
}

/** The wage page's results: amounts as numbers and as the program's texts. */
export interface WageLevies {
  /** The wage as read and stored. */
  readonly wage: number;
  /** Wage tax. */
  readonly tax: number;
  /** Social contributions. */
  readonly social: number;
  /** Tax and social contributions. */
  readonly total: number;
  /** The total in per cent of the wage; null for a wage of 0. */
  readonly share: number | null;
  /** The bar's position: the share rounded to an integer; null for a wage of 0. */
  readonly share_position: number | null;
  /** As the program shows it, or "keine Steuern". */
  readonly tax_text: string;
  readonly social_text: string;
  readonly total_text: string;
  /** "23,5% des Lohnes sind Abgaben"; empty for a wage of 0. */
  readonly share_text: string;
}

/** The VAT page's result. */
export interface Vat {
  /** The price as read and stored. */
  readonly price: number;
  readonly vat: number;
  readonly vat_text: string;
}

/** An amount's text: a string, or its bytes as read (UTF-8). */
export type AmountText = string | Uint8Array;

export declare function wage_levies(amount: AmountText, options?: AmountOptions): WageLevies;
export declare function vat(price: AmountText, options?: AmountOptions): Vat;
/** Many amounts at once: a result, or a SteuerError in place of each that fails. */
export declare function wage_levies_many(
  amounts: Iterable<AmountText>,
  options?: AmountOptions
): Array<WageLevies | SteuerError>;
export declare function vat_many(prices: Iterable<AmountText>, options?: AmountOptions): Array<Vat | SteuerError>;
/** The numbers of many wages, a column each; a failed wage's row holds NaN, its error in failures. */
export interface WageColumns {
  readonly wage: Float64Array;
  readonly tax: Float64Array;
  readonly social: Float64Array;
  readonly total: Float64Array;
  /** NaN for a wage of 0. */
  readonly share: Float64Array;
  /** 0 for a wage of 0. */
  readonly share_position: Int32Array;
  /** The SteuerError of each row that failed, by its index. */
  readonly failures: ReadonlyMap<number, SteuerError>;
}
/** Many prices and their VAT, a column each; a failed price's row holds NaN, its error in failures. */
export interface VatColumns {
  readonly price: Float64Array;
  readonly vat: Float64Array;
  readonly failures: ReadonlyMap<number, SteuerError>;
}
/** The numbers of wage_levies for many amounts at once, without their texts: the fast way to a long list's values. */
export declare function wage_levies_columns(amounts: Iterable<AmountText>, options?: AmountOptions): WageColumns;
export declare function vat_columns(prices: Iterable<AmountText>, options?: AmountOptions): VatColumns;
export declare function read_amount(text: AmountText, options?: AmountOptions): number;
export declare function write_amount(value: number, options?: AmountOptions): string;
export declare function usable_decimal_separator(c: string): boolean;
export declare function usable_thousands_separator(c: string): boolean;
/**
 * The text of a failure that names nothing of the input (Kind.INVALID_OP,
 * Kind.OVERFLOW): what the window shows for a wage of 0's share; "" for the
 * other kinds, whose texts name what failed.
 */
export declare function kind_text(kind: Kind): string;
export declare function library_version(): string;
/** The longest amount text read, in bytes of UTF-8: longer ones fail with Kind.TOO_LONG. */
export declare const MAX_AMOUNT_BYTES: 32767;

export type Mode = "wage" | "vat";

/** A list's options, as steuer-cli's --table options. */
export interface ListOptions extends AmountOptions {
  /** A thousands separator to drop between groups of three digits; " " stands for every blank. */
  thousands?: string | null;
  delimiter?: ";" | "," | "\t" | null;
  /** The amounts' column by its header's name, or its number from 1. */
  column?: string | number | null;
  /** Whether the list has a header row; found when not given. */
  header?: boolean | null;
  /** The header's row, from 1; the rows above stay as they are. */
  header_row?: number | null;
  encoding?: "utf-8" | "utf-16le" | "utf-16be" | "windows-1252" | null;
  /** UTF-8 out whatever the list's encoding. */
  write_utf8?: boolean;
}

/** Failed amounts that would read another way: [rows, character, thousands separator or null]. */
export type Hint = readonly [number, string, string | null] | null;

/**
 * A list session: feed() blocks of bytes, then finish(); each returns the output so far,
 * or hands it to `sink` (when there is any) as a view into the module's memory that holds
 * only during that call: no copy, for a caller that keeps it elsewhere at once.
 */
export declare class List {
  constructor(mode?: Mode, options?: ListOptions);
  feed(block: Uint8Array): Uint8Array;
  feed(block: Uint8Array, sink: (output: Uint8Array) => void): undefined;
  finish(): Uint8Array;
  finish(sink: (output: Uint8Array) => void): undefined;
  readonly rows: number;
  readonly failed: number;
  readonly encoding: string;
  readonly encoding_guessed: boolean;
  readonly half_character_dropped: boolean;
  readonly other_decimal_hint: Hint;
  readonly thousands_hint: Hint;
  /** Amounts read whose decimal separator stands as a thousands separator would (2.000), and nowhere else. */
  readonly groups_hint: Hint;
  /** How many failed amounts carry a currency (2.000,00 kr) and would read without it; null for none. */
  readonly currency_hint: number | null;
  /** How many wage rows hold the sum of the wages above them (Summe, Total) with levies other than the sum of theirs; null for none. */
  readonly totals_hint: number | null;
  /** Frees the session's memory now rather than when it is collected. */
  free(): void;
}

/** What came of a list; `warnings` tells each of its hints as a sentence. */
export type TableSummary = Readonly<
  Pick<
    List,
    "rows" | "failed" | "encoding" | "encoding_guessed" | "half_character_dropped" | "other_decimal_hint" | "thousands_hint"
    | "groups_hint" | "currency_hint" | "totals_hint"
  > & { warnings: readonly string[] }
>;

/** What table() reads: a web ReadableStream of bytes, or what node's streams are. */
export type ByteSource =
  | { getReader(): { read(): Promise<{ done: boolean; value?: Uint8Array }>; releaseLock(): void } }
  | Iterable<Uint8Array>
  | AsyncIterable<Uint8Array>;

/** What table() writes to: a web WritableStream of bytes (node: Writable.toWeb). */
export interface ByteTarget {
  getWriter(): {
    write(chunk: Uint8Array): Promise<void>;
    close(): Promise<void>;
    abort(reason?: unknown): Promise<void>;
  };
}

/**
 * Works out a payroll list ("wage") or price list ("vat") from source into
 * target as steuer-cli --table does. Rejects with a SteuerError when the
 * list cannot be worked out, of which nothing is written.
 */
export declare function table(
  source: ByteSource,
  target: ByteTarget,
  mode?: Mode,
  options?: ListOptions
): Promise<TableSummary>;
