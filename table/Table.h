// SPDX-License-Identifier: MIT
#pragma once

// A payroll list or price list, as a spreadsheet exports it, in; the same
// rows out, each with its levies (or VAT) added in columns of its own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/AmountFormat.h"
#include "calc/Extended.h"
#include "table/Columns.h"
#include "table/Csv.h"
#include "table/Encoding.h"
#include "table/Limits.h"

namespace table {

struct TableOptions {
  Mode mode = Mode::kWage;
  steuer::AmountFormat format;
  std::optional<char32_t> thousands;  // a thousands separator to drop
  char delimiter = '\0';              // ';', ',' or '\t'; 0: told from the first row
  ColumnChoice column;
  Header header = Header::kAuto;
  std::optional<Encoding> encoding;  // else told from the input
};

// How the input was read, and what came of it.
struct TableSummary {
  std::uint64_t rows = 0;    // rows with an amount field or an error; the header and empty rows aside
  std::uint64_t failed = 0;  // of them, with an error text
  std::optional<Detected> encoding;
  char delimiter = '\0';
  std::optional<Layout> layout;       // once the first row is read; its header kPresent or kAbsent
  bool halfCharacterDropped = false;  // UTF-16 input of an odd length
};

// Where a converter's output goes, in blocks.
class Sink {
 public:
  virtual void Write(std::string_view bytes) = 0;

 protected:
  ~Sink() = default;
};

inline namespace STEUER_BACKEND_NAMESPACE {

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
  TableConverter(TableOptions options, Sink& sink);
  // Throw TableError when the layout cannot be told (nothing is written
  // then).
  void Feed(std::string_view bytes);
  void Finish();
  const TableSummary& Summary() const { return summary_; }

 private:
  void Detect(bool complete);
  void Decode(std::string_view bytes);
  void Text(std::string_view text, bool complete);
  void OnRow(const Row& row) override;
  void StartLayout(const Row& row);
  void WriteDataRow(const Row& row);
  bool ReadsAsAmount(std::string_view text) const;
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
  std::string thousandsUtf8_;
  std::string out_;  // UTF-8, until written
  std::string encoded_;
  std::string scratch_;
  bool markWritten_ = false;
};

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace table
