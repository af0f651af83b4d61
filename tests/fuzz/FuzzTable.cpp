// SPDX-License-Identifier: MIT
// libFuzzer target over the table converter. The first byte picks the
// options (page, decimal and thousands separators, a named column, the
// header, the encoding, the blocks' size); the rest is the table. Checks:
//  - blocks of any size give the same bytes and the same summary as one;
//  - read as UTF-8, every row comes out starting with its own bytes, and
//    its result fields are what the line mode writes for its amount (a
//    row wider than the header has none: they would stand under other
//    columns).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calc/Levies.h"
#include "cli/Output.h"
#include "cli/Records.h"
#include "table/Csv.h"
#include "table/Table.h"

namespace {

void Check(bool condition, const char* what, std::string_view detail = {}) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

struct Run {
  std::string out;
  bool layoutError = false;
  table::TableSummary summary;
};

struct StringSink final : table::Sink {
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

Run Convert(const table::TableOptions& options, std::string_view input, std::size_t block) {
  StringSink sink;
  table::TableConverter converter(options, sink);
  Run run;
  try {
    for (std::size_t i = 0; i < input.size(); i += block) converter.Feed(input.substr(i, block));
    converter.Finish();
  } catch (const table::TableError&) {
    run.layoutError = true;
  }
  run.out = sink.text;
  run.summary = converter.Summary();
  return run;
}

// What the line mode writes for one amount, without its line end: through
// its own output, into a file in memory.
std::string LineRecord(table::Mode mode, std::string_view amount, steuer::AmountFormat format) {
  static const int fd = memfd_create("record", 0);
  Check(ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0, "an empty file in memory");
  cli::Output out(fd);
  cli::AppendRecord(out, mode, amount, format.DecimalSeparator());
  out.Flush();
  std::string record(static_cast<std::size_t>(lseek(fd, 0, SEEK_CUR)), '\0');
  Check(pread(fd, record.data(), record.size(), 0) == static_cast<ssize_t>(record.size()), "the record read");
  return record.substr(0, record.size() - 1);
}

std::vector<std::string> Split(std::string_view text, char delimiter) {
  std::vector<table::FieldSpan> spans;
  table::SplitFields(text, delimiter, spans);
  std::vector<std::string> fields;
  for (const table::FieldSpan& s : spans)
    fields.push_back(table::Unquoted(text.substr(s.begin, s.end - s.begin)));
  return fields;
}

// The result fields the line mode's record stands for.
std::vector<std::string> FromLineMode(table::Mode mode, const std::string& record) {
  std::vector<std::string> parts = Split(record, '\t');
  const std::size_t results = mode == table::Mode::kWage ? 6 : 2;
  if (parts.front() == "error") {
    std::vector<std::string> fields(results - 1);
    fields.push_back(record.substr(6));
    return fields;
  }
  if (mode == table::Mode::kVat) return {parts[0], ""};
  if (parts[0] == steuer::kNoTax) parts[0] = "0";
  std::string share = parts[4];
  if (!share.empty()) share.resize(share.size() - steuer::kShareSuffix.size());
  return {parts[0], parts[1], parts[2], share, parts[3], ""};
}

struct RowSeen {
  std::string text;
  bool whole;  // kept, and its quotes closed
};

struct Rows final : table::RowHandler {
  void OnRow(const table::Row& row) override {
    rows.push_back({std::string(row.text), !row.tooLong && !row.openQuote});
  }
  std::vector<RowSeen> rows;
};

std::vector<RowSeen> RowsOf(std::string_view text, char delimiter) {
  table::RowReader reader(delimiter, table::kMaxRowBytes);
  Rows rows;
  reader.Feed(text, rows);
  reader.Finish(rows);
  return rows.rows;
}

void CheckAgainstLineMode(const table::TableOptions& options, std::string_view input, const Run& run) {
  if (run.layoutError || !run.summary.layout) return;
  const char delimiter = run.summary.delimiter;
  const std::size_t mark = run.summary.encoding->byteOrderMark;
  const std::vector<RowSeen> in = RowsOf(input.substr(mark), delimiter);
  const std::vector<RowSeen> out = RowsOf(std::string_view(run.out).substr(mark), delimiter);
  Check(in.size() == out.size(), "a row for every row", run.out);
  bool header = run.summary.layout->header == table::Header::kPresent;
  std::size_t width = 0;  // the header's fields, or the first row's
  for (std::size_t i = run.summary.rowsAboveHeader; i < in.size(); ++i) {
    if (in[i].text.empty() && in[i].whole) continue;  // an empty line
    if (!in[i].whole) {
      header = false;
      continue;
    }
    Check(out[i].text.starts_with(in[i].text), "a row keeps its bytes", out[i].text);
    const std::vector<std::string> fields = Split(in[i].text, delimiter);
    if (width == 0) width = fields.size();
    if (fields.size() > width) continue;
    if (header) {
      header = false;
      continue;
    }
    const std::size_t column = run.summary.layout->column;
    if (column >= fields.size()) continue;
    std::string_view amount = fields[column];
    bool blank = true;
    for (const std::string& f : fields) blank = blank && f.empty();
    if (blank) continue;
    std::string_view rest = std::string_view(out[i].text).substr(in[i].text.size());
    while (rest.size() > 0 && rest.front() == delimiter &&
           Split(rest.substr(1), delimiter).size() > (options.mode == table::Mode::kWage ? 6u : 2u))
      rest.remove_prefix(1);
    Check(rest.starts_with(delimiter), "results after the row", out[i].text);
    const std::vector<std::string> results = Split(rest.substr(1), delimiter);
    Check(results == FromLineMode(options.mode, LineRecord(options.mode, amount, options.format)),
          "the line mode's results", out[i].text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  table::TableOptions options;
  options.mode = pick & 1 ? table::Mode::kVat : table::Mode::kWage;
  options.format = steuer::AmountFormat(pick & 2 ? U',' : U'.');
  if (pick & 4) options.thousands = pick & 2 ? U'.' : U',';
  if (pick & 8) options.column.number = 1 + (pick >> 6);
  if (pick & 16) options.header = table::Header::kAbsent;
  // Read as UTF-8 unless told from the input.
  const bool utf8 = (pick & 32) == 0;
  if (utf8) options.encoding = table::Encoding::kUtf8;
  const std::size_t block = 1 + pick % 7;

  const Run whole = Convert(options, input, input.size() + 1);
  const Run blocks = Convert(options, input, block);
  Check(whole.out == blocks.out, "the same bytes in blocks", blocks.out);
  Check(whole.layoutError == blocks.layoutError && whole.summary.rows == blocks.summary.rows &&
            whole.summary.failed == blocks.summary.failed,
        "the same summary in blocks");
  if (utf8 && !options.thousands) CheckAgainstLineMode(options, input, whole);
  return 0;
}
