/* SPDX-License-Identifier: MIT */
/*
 * libsteuer: wage levies (wage tax, social contributions, their share of
 * the wage) and 20 % VAT on amounts in kroner, and payroll or price lists
 * as spreadsheets export them, computed to the bit as the Steuerberechnung
 * programs compute them.
 *
 * Plain C (C99 and C++). No function keeps state between calls or reads the
 * process's locale: the decimal separator is an argument. Any function may
 * be called from several threads at once; one list session belongs to one
 * thread at a time. Texts are UTF-8 with their length given; results are
 * NUL-terminated. Every function that can fail returns a steuer_kind and,
 * when asked for it, a failure with the program's text.
 */
#ifndef STEUER_H
#define STEUER_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this header; steuer_version() tells the library's. */
#define STEUER_VERSION_MAJOR 1
#define STEUER_VERSION_MINOR 1

/* The longest amount text read (longer ones fail with STEUER_TOO_LONG). */
#define STEUER_MAX_AMOUNT_BYTES 32767
/* Room for any amount text written, with its NUL. */
#define STEUER_AMOUNT_TEXT_SIZE 32
/* Room for the share's sentence ("23,5% des Lohnes sind Abgaben"). */
#define STEUER_SHARE_TEXT_SIZE 64

typedef enum steuer_kind {
  STEUER_OK = 0,
  STEUER_BAD_AMOUNT = 1,    /* not an amount */
  STEUER_INVALID_OP = 2,    /* no defined result (writing a NaN) */
  STEUER_OVERFLOW = 3,      /* beyond the range of a double */
  STEUER_TOO_LONG = 4,      /* an amount text of more than STEUER_MAX_AMOUNT_BYTES */
  STEUER_BAD_SEPARATOR = 5, /* a separator no amount may hold */
  /* A list that cannot be worked out (nothing of it is written then): */
  STEUER_LIST_OPTIONS = 6,      /* options that cannot work together */
  STEUER_LIST_COLUMN = 7,       /* the amounts' column cannot be told or is not there */
  STEUER_LIST_ENCODING = 8,     /* the decimal separator cannot be written in the list's encoding */
  STEUER_LIST_ROW_TOO_LONG = 9, /* the header row is longer than a row is kept */
  STEUER_LIST_WORKBOOK = 10,    /* a workbook (.xlsx, .ods, .xls), not its export as text */
  STEUER_WRITE_FAILED = 11,     /* the output callback said so */
  STEUER_NO_MEMORY = 12,
  STEUER_MISUSE = 13 /* a null pointer, an argument out of its range, or a list used before its start
                        or after its end or failure */
} steuer_kind;

/* A failure: its kind and the text the programs show for it. */
typedef struct steuer_failure steuer_failure;

steuer_kind steuer_failure_kind(const steuer_failure* failure);
/* An amount's failure as the window's error box shows it, with its full
 * stop; a list's (STEUER_LIST_*) as steuer-cli writes it after the file's
 * name. Control characters and bytes that are not UTF-8 are escaped (\t,
 * \xHH), so the text is one line of valid UTF-8. Valid until freed. */
const char* steuer_failure_text(const steuer_failure* failure);
/* For STEUER_LIST_COLUMN: the header's fields, for the user to choose
 * from, and the numbers (from 1) of those that could each be the column. */
size_t steuer_failure_column_count(const steuer_failure* failure);
const char* steuer_failure_column(const steuer_failure* failure, size_t index);
size_t steuer_failure_candidate_count(const steuer_failure* failure);
size_t steuer_failure_candidate(const steuer_failure* failure, size_t index);
void steuer_failure_free(steuer_failure* failure);

/* The text of a failure that names nothing of the input (STEUER_INVALID_OP,
 * STEUER_OVERFLOW): what the window shows for a zero wage's share, say.
 * "" for the other kinds, whose texts name what failed. */
const char* steuer_kind_text(steuer_kind kind);

/* "1.1.0": the library's version. */
const char* steuer_version(void);

/* Whether a character (a code point) can be the decimal separator: not a
 * digit, sign, E or e, and visible; and whether it can group thousands
 * (the same, but a blank may). */
int steuer_usable_decimal_separator(uint32_t c);
int steuer_usable_thousands_separator(uint32_t c);

/* Reads an amount text as the programs do (blanks, a sign, digits with at
 * most one decimal separator, an exponent, blanks) into the double it is
 * stored as. `failure` may be NULL; else it receives the failure (or NULL),
 * which the caller frees. */
steuer_kind steuer_read_amount(const char* text, size_t size, uint32_t separator, double* value,
                               steuer_failure** failure);

/* Writes a finite amount as the programs do: 15 significant digits, fixed
 * from 0.0001 to 999999999999999, else scientific ("1,5E15"). `text` gets
 * STEUER_AMOUNT_TEXT_SIZE bytes at most, NUL included; `size` (may be
 * NULL) its length. */
steuer_kind steuer_write_amount(double value, uint32_t separator, char* text, size_t* size,
                                steuer_failure** failure);

/* The wage page's results. Without a share (a zero wage) share is 0,
 * share_position 0 and share_text empty. */
typedef struct steuer_wage_result {
  double wage;   /* as read and stored */
  double tax;    /* wage tax */
  double social; /* social contributions */
  double total;  /* tax and social contributions */
  double share;  /* total in per cent of the wage, rounded to a double */
  int has_share;
  int share_position;                     /* the bar's position: the share rounded to an integer */
  char tax_text[STEUER_AMOUNT_TEXT_SIZE]; /* or "keine Steuern" */
  char social_text[STEUER_AMOUNT_TEXT_SIZE];
  char total_text[STEUER_AMOUNT_TEXT_SIZE];
  char share_text[STEUER_SHARE_TEXT_SIZE]; /* "23,5% des Lohnes sind Abgaben" */
} steuer_wage_result;

/* The wage levies of a wage text. */
steuer_kind steuer_wage_levies(const char* text, size_t size, uint32_t separator, steuer_wage_result* result,
                               steuer_failure** failure);

/* The same results as numbers only, without their texts: for a program
 * that wants the values of many wages (writing the four texts is most of
 * the work of steuer_wage_levies). The numbers are bit for bit those of
 * steuer_wage_levies. */
typedef struct steuer_wage_numbers_result {
  double wage;
  double tax;
  double social;
  double total;
  double share; /* 0 without a share */
  int has_share;
  int share_position;
} steuer_wage_numbers_result;

steuer_kind steuer_wage_levies_numbers(const char* text, size_t size, uint32_t separator,
                                       steuer_wage_numbers_result* numbers, steuer_failure** failure);

/* Columns for the numbers of many wages (since 1.1): arrays of a row for
 * each wage, which steuer_wage_levies_columns fills. */
typedef struct steuer_wage_columns {
  double* wage;
  double* tax;
  double* social;
  double* total;
  double* share;           /* NaN without a share */
  int32_t* share_position; /* 0 without a share */
} steuer_wage_columns;

/* The numbers of many wages at once (since 1.1), a column each: for the
 * texts[i] of sizes[i] bytes, i < count, kinds[i] and row i of the
 * columns, bit for bit as steuer_wage_levies_numbers gives them one by
 * one, and faster for a long list (the wages are read first, then their
 * levies computed together). A row without a share (a zero wage) holds
 * NaN as its share and 0 as its position. Where kinds[i] is not
 * STEUER_OK, row i holds NaN throughout and position 0, and
 * steuer_wage_levies_numbers on that text gives the failure's text.
 * Returns STEUER_OK, or the kind of a separator that cannot be used
 * (STEUER_BAD_SEPARATOR) or of a null pointer, with nothing computed. */
steuer_kind steuer_wage_levies_columns(const char* const* texts, const size_t* sizes, size_t count,
                                       uint32_t separator, const steuer_wage_columns* columns,
                                       steuer_kind* kinds);

typedef struct steuer_vat_result {
  double price; /* as read and stored */
  double vat;
  char vat_text[STEUER_AMOUNT_TEXT_SIZE];
} steuer_vat_result;

/* 20 % VAT on a price text. */
steuer_kind steuer_vat(const char* text, size_t size, uint32_t separator, steuer_vat_result* result,
                       steuer_failure** failure);

/* The VAT of a price as numbers only. */
typedef struct steuer_vat_numbers_result {
  double price;
  double vat;
} steuer_vat_numbers_result;

steuer_kind steuer_vat_numbers(const char* text, size_t size, uint32_t separator,
                               steuer_vat_numbers_result* numbers, steuer_failure** failure);

/* Lists: a payroll list (STEUER_WAGE) or a price list (STEUER_VAT) as a
 * spreadsheet exports it, in blocks of any size; every row comes out as it
 * was, in the list's encoding and line ends, with the result columns
 * added. */
typedef enum steuer_mode { STEUER_WAGE = 0, STEUER_VAT = 1 } steuer_mode;
typedef enum steuer_header {
  STEUER_HEADER_FOUND = 0, /* the first row that names the column, below title rows; or the
                              first row when it holds no amount */
  STEUER_HEADER_PRESENT = 1,
  STEUER_HEADER_ABSENT = 2
} steuer_header;
typedef enum steuer_encoding {
  STEUER_ENCODING_FOUND = 0, /* a byte-order mark's, else UTF-8, else Windows-1252 */
  STEUER_ENCODING_UTF8 = 1,
  STEUER_ENCODING_UTF16LE = 2,
  STEUER_ENCODING_UTF16BE = 3,
  STEUER_ENCODING_WINDOWS1252 = 4
} steuer_encoding;

/* Receives the output. Returns 0, or anything else to stop the list with
 * STEUER_WRITE_FAILED. */
typedef int (*steuer_write_fn)(void* context, const char* bytes, size_t size);

typedef struct steuer_list steuer_list;

/* A list's options, set before steuer_list_start. NULL when out of memory. */
steuer_list* steuer_list_new(steuer_mode mode, uint32_t separator);
/* A thousands separator to drop between groups of three digits; a blank
 * (U+0020) stands for every blank; 0: none. */
steuer_kind steuer_list_set_thousands(steuer_list* list, uint32_t thousands);
/* ';', ',' or '\t'; 0: the one the first rows use. */
steuer_kind steuer_list_set_delimiter(steuer_list* list, char delimiter);
/* The amounts' column by its header's name (compared without case, blanks,
 * hyphens or a unit in brackets) or its number from 1; else the one headed
 * by a usual caption, or the only one. */
steuer_kind steuer_list_set_column_name(steuer_list* list, const char* name, size_t size);
steuer_kind steuer_list_set_column_number(steuer_list* list, size_t number);
steuer_kind steuer_list_set_header(steuer_list* list, steuer_header header);
/* The header's row, from 1; the rows above are kept as they are. */
steuer_kind steuer_list_set_header_row(steuer_list* list, size_t row);
steuer_kind steuer_list_set_encoding(steuer_list* list, steuer_encoding encoding);
/* Writes UTF-8 whatever the list's encoding (for a terminal). */
steuer_kind steuer_list_set_write_utf8(steuer_list* list, int yes);

/* Checks the options (STEUER_LIST_OPTIONS) and starts the list. */
steuer_kind steuer_list_start(steuer_list* list, steuer_write_fn write, void* context,
                              steuer_failure** failure);
/* The next block of the list. A failure ends the list. */
steuer_kind steuer_list_feed(steuer_list* list, const char* bytes, size_t size, steuer_failure** failure);
/* The end of the list. */
steuer_kind steuer_list_finish(steuer_list* list, steuer_failure** failure);

/* What came of the list so far. */
uint64_t steuer_list_rows(const steuer_list* list);   /* with an amount or an error */
uint64_t steuer_list_failed(const steuer_list* list); /* of them, with an error text */
/* "UTF-8", "UTF-16LE", "UTF-16BE", "Windows-1252"; "" until known. */
const char* steuer_list_encoding(const steuer_list* list);
/* Whether the encoding was guessed: no mark and not UTF-8. */
int steuer_list_encoding_guessed(const steuer_list* list);
/* Whether a UTF-16 list ended in half a character, which was dropped. */
int steuer_list_half_character_dropped(const steuer_list* list);

/* Failed amounts that would read another way: with `character` as the
 * decimal separator (and `thousands` dropped, unless 0), or with
 * `character` dropped as a thousands separator. Returns how many.
 * STEUER_HINT_GROUPS (since 1.1): amounts that were read, but whose
 * decimal separator stands as a thousands separator would ("2.000" read as
 * 2), in a list where it stands nowhere else and no thousands separator
 * was set: they may be thousands, read with `character` as the decimal
 * separator and `thousands` dropped.
 * STEUER_HINT_CURRENCY (since 1.1): failed amounts that carry a currency
 * ("2.000,00 kr", "kr 2 000,00", "$2,000.00") and would read without it:
 * the column was saved as currency; `character` and `thousands` are 0.
 * STEUER_HINT_TOTALS (since 1.1): wage rows that hold the sum of the wages
 * above them (named "Summe", "Total", ..., or with nothing beside the
 * amount) and whose levies, those of the sum, are not the sum of the rows'
 * levies, as the rates rise with the wage; `character` and `thousands`
 * are 0. */
typedef enum steuer_hint {
  STEUER_HINT_OTHER_DECIMAL = 0,
  STEUER_HINT_THOUSANDS = 1,
  STEUER_HINT_GROUPS = 2,
  STEUER_HINT_CURRENCY = 3,
  STEUER_HINT_TOTALS = 4
} steuer_hint;
uint64_t steuer_list_hint(const steuer_list* list, steuer_hint hint, uint32_t* character,
                          uint32_t* thousands);

void steuer_list_free(steuer_list* list);

#ifdef __cplusplus
}
#endif

#endif /* STEUER_H */
