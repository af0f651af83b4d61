// SPDX-License-Identifier: MIT
#pragma once

// A payroll list or price list, as a spreadsheet exports it, in; the same
// rows out, each with its levies (or VAT) added in columns of its own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/AmountFormat.h"
#include "calc/Extended.h"
#include "table/Columns.h"
#include "table/Csv.h"
#include "table/Encoding.h"
#include "table/Limits.h"
#include "table/TableError.h"
#include "table/Thousands.h"
#include "table/Totals.h"

namespace table {

struct TableOptions {
  Mode mode = Mode::kWage;
  steuer::AmountFormat format;
  std::optional<char32_t> thousands;  // a thousands separator to drop; a blank stands for every blank
  char delimiter = '\0';              // ';', ',' or '\t'; 0: told from the first rows
  ColumnChoice column;
  Header header = Header::kAuto;
  std::size_t headerRow = 0;         // the header's row, counted from 1 as spreadsheets do; 0: found
  std::optional<Encoding> encoding;  // else told from the input
  bool writeUtf8 = false;            // UTF-8 out whatever came in (for a terminal)
};

// Rows that failed but would read in another way: with another decimal
// separator, or with a thousands separator dropped. The user is told once.
struct ReadingHint {
  std::uint64_t rows = 0;  // failed amounts that would read so
  char32_t character = 0;  // the separator that reads them
  char32_t thousands = 0;  // with another decimal separator: this one dropped too (0: none needed)
};

// How the input was read, and what came of it.
struct TableSummary {
  std::uint64_t rows = 0;    // rows with an amount field or an error; the header and empty rows aside
  std::uint64_t failed = 0;  // of them, with an error text
  std::optional<Detected> encoding;
  char delimiter = '\0';
  std::optional<Layout> layout;       // once the first row is read; its header kPresent or kAbsent
  std::size_t rowsAboveHeader = 0;    // a title and empty rows, kept as they are
  bool halfCharacterDropped = false;  // UTF-16 input of an odd length
  ReadingHint otherDecimal, thousands;
  // Amounts that were read, but whose decimal separator ("." or ",") stands
  // as a thousands separator would ("2.000" read as 2), where no amount has
  // it anywhere else ("1500.50") and no thousands separator was named: the
  // column may hold whole thousands. `character` would read them as such,
  // with `thousands` dropped.
  ReadingHint groups;
  // Failed amounts that carry a currency ("2.000,00 kr") and would read
  // without it, as they stand or as one of the hints above would read them:
  // the column was saved as currency. Only `rows` is set.
  ReadingHint currency;
  // Wage rows that hold the sum of the wages above them (named "Summe",
  // "Total", ..., or with nothing beside the amount) and whose levies, being
  // those of the sum, differ from the sum of the rows' levies. Only `rows`
  // is set.
  ReadingHint totals;
};

// Where a converter's output goes, in blocks.
class Sink {
 public:
  virtual void Write(std::string_view bytes) = 0;

 protected:
  ~Sink() = default;
};

inline namespace STEUER_BACKEND_NAMESPACE {

// Why `options` cannot work together (TableProblem::kOptions), if they
// cannot: a separator that no amount may hold, or a thousands separator
// that is the decimal one, which would read 1,234 as 1234 where 1,234 was
// meant.
std::optional<TableError> CheckOptions(const TableOptions& options);

// Reads a table in blocks of any size and writes it out again: every row
// in order, its fields byte for byte as they were, quoting included, and
// at its end the result columns (on the header row their names), in the
// input's encoding with its byte-order mark and line ends. Lohn adds tax,
// social contributions, total, share in per cent, bar position and an
// error text; MwSt the VAT and an error text. Amounts are written as
// numbers a spreadsheet can add up, with the decimal separator they were
// read with. A row whose amount cannot be computed gets empty results and
// the failure's text. Memory stays bounded: a row of more than
// kMaxRowBytes is reported and skipped, not kept.
class TableConverter final : private RowHandler {
 public:
  // Throws TableError when the options cannot work together.
  TableConverter(TableOptions options, Sink& sink);
  // Throw TableError when the input is no table or its layout cannot be
  // told (nothing is written then).
  void Feed(std::string_view bytes);
  void Finish();
  const TableSummary& Summary() const { return summary_; }

 private:
  struct HeldRow {
    std::string text, lineEnd;
    bool tooLong, openQuote;
  };
  void Detect(bool complete);
  void Decode(std::string_view bytes);
  void DecodeWatchingAscii(std::string_view bytes, bool complete);
  void Text(std::string_view text, bool complete);
  void OnRow(const Row& row) override;
  void SearchHeader(const Row& row);
  void StopSearching();
  void WriteAsItStands(const Row& row);
  void StartLayout(const Row& row, Header header);
  void WriteHeader(const Row& row);
  void WriteDataRow(const Row& row);
  std::vector<std::string> FieldValues(std::string_view row);
  void NoteHints(std::string_view amount);
  bool ReadsOtherwise(std::string_view amount, TableSummary* tally) const;
  void NoteGrouping(std::string_view amount);
  void NoteTotal(const Row& row);
  bool LooksLikeTotal(const Row& row) const;
  void AppendResults(std::string_view amount);
  void AppendEmptyResults();
  void AppendFailure(std::string_view text);
  void Flush();

  TableOptions options_;
  Sink& sink_;
  TableSummary summary_;
  std::string prefix_;  // the first bytes, until the encoding is known
  std::optional<Decoder> decoder_;
  std::string decoded_;
  std::string setup_;  // the text, until the delimiter is known
  std::optional<RowReader> rows_;
  std::size_t width_ = 0;  // fields of the first row
  std::vector<FieldSpan> fields_;
  ThousandsSeparators thousands_;
  TotalsWatch totals_;
  std::optional<std::pair<double, double>> rowWage_;  // the last row's wage and levies, when computed
  bool fractionSeen_ = false;                         // an amount read as in "1500.50": no hint of groups

  bool searching_ = false;      // for a header below title rows
  std::vector<HeldRow> held_;   // the rows read while searching
  std::size_t rowsBefore_ = 0;  // rows before the header's (with headerRow)
  bool watchingAscii_ = false;  // UTF-8 told from ASCII alone: may yet be Windows-1252
  std::string heldBytes_;       // a character's first bytes, at a block's end, while watching
  std::string out_;             // UTF-8, until written
  std::string encoded_;
  std::string scratch_;
  bool markWritten_ = false;
};

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace table
