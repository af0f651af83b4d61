// SPDX-License-Identifier: MIT
#pragma once

// Delimited text as RFC 4180 describes it, and as spreadsheets write it:
// fields separated by a delimiter, a field quoted when it holds the
// delimiter, a quote ("" inside quotes) or a line break; rows ending in
// CRLF, LF or (older Macs) CR. A quote that does not open a field is an
// ordinary character (12" Monitor), as spreadsheets read it too.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// One row as RowReader hands it on.
struct Row {
  std::string_view text;     // without its line end; empty when tooLong
  std::string_view lineEnd;  // "\r\n", "\n", "\r", or "" for a last row without one
  bool tooLong = false;      // longer than the limit: skipped to its end, not kept
  bool openQuote = false;    // the input ended inside a quoted field
};

// Takes the rows a RowReader cuts.
class RowHandler {
 public:
  virtual void OnRow(const Row& row) = 0;

 protected:
  ~RowHandler() = default;
};

// Cuts text into rows, block by block, whatever the blocks' sizes: a row
// may be split between blocks, and a line break inside quotes belongs to
// its field. Keeps at most one row of up to `maxRowBytes`.
class RowReader {
 public:
  RowReader(char delimiter, std::size_t maxRowBytes) : delimiter_(delimiter), maxRowBytes_(maxRowBytes) {}

  // Hands on each row that ends in `text`.
  void Feed(std::string_view text, RowHandler& handler);
  // At the end of the input: the last row, if any.
  void Finish(RowHandler& handler);

 private:
  enum class State { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted };
  // Scans from `from` to the end of a row; returns where its line end
  // begins, or npos when `text` ends first.
  std::size_t FindRowEnd(std::string_view text, std::size_t from);
  void Keep(std::string_view bytes);
  void Emit(std::string_view text, std::string_view lineEnd, bool openQuote, RowHandler& handler);

  char delimiter_;
  std::size_t maxRowBytes_;
  State state_ = State::kFieldStart;
  std::string pending_;     // the row so far, when it began in an earlier block
  bool started_ = false;    // a row has begun in an earlier block
  bool tooLong_ = false;    // that row passed the limit
  std::size_t length_ = 0;  // its bytes so far
  bool crPending_ = false;  // the row ended in a CR at the end of a block
};

// Where the fields of a whole row lie: as [begin, end) byte offsets in it,
// quotes included.
struct FieldSpan {
  std::size_t begin, end;
};
void SplitFields(std::string_view row, char delimiter, std::vector<FieldSpan>& fields);

// A field's value: without the quotes around it, "" read as ".
std::string Unquoted(std::string_view field);

// Appends `value` as a field, quoted where RFC 4180 needs it: when it holds
// the delimiter, a quote or a line break.
void AppendField(std::string& out, std::string_view value, char delimiter);

// The delimiter the first row that is not empty most likely uses: the most
// frequent of ";", tab and "," outside quotes (in that order when they tie;
// 0 when it has none of them). `known` is false while `text` may yet end
// before that row does.
struct LikelyDelimiter {
  char delimiter;
  bool known;
};
LikelyDelimiter FindLikelyDelimiter(std::string_view text, bool complete);

}  // namespace table
