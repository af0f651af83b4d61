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

// Cuts text into rows, block by block, whatever the blocks' sizes: a row
// may be split between blocks, and a line break inside quotes belongs to
// its field. Keeps at most one row of up to `maxRowBytes`.
class RowReader {
 public:
  RowReader(char delimiter, std::size_t maxRowBytes) : delimiter_(delimiter), maxRowBytes_(maxRowBytes) {}

  // Calls handle(const Row&) for each row that ends in `text`.
  template <typename Handler>
  void Feed(std::string_view text, Handler&& handle);
  // At the end of the input: the last row, if any.
  template <typename Handler>
  void Finish(Handler&& handle);

 private:
  enum class State { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted };
  // Scans from `from` to the end of a row; returns where its line end
  // begins, or npos when `text` ends first.
  std::size_t FindRowEnd(std::string_view text, std::size_t from);
  void Keep(std::string_view bytes);
  template <typename Handler>
  void Emit(std::string_view text, std::string_view lineEnd, Handler&& handle);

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

template <typename Handler>
void RowReader::Feed(std::string_view text, Handler&& handle) {
  std::size_t from = 0;
  if (crPending_ && !text.empty()) {
    crPending_ = false;
    const bool crlf = text[0] == '\n';
    Emit(pending_, crlf ? "\r\n" : "\r", handle);
    from = crlf ? 1 : 0;
  }
  while (from < text.size()) {
    const std::size_t end = FindRowEnd(text, from);
    if (end == std::string_view::npos) {
      Keep(text.substr(from));
      return;
    }
    const std::string_view part = text.substr(from, end - from);
    if (text[end] == '\r' && end + 1 == text.size()) {  // CR or CRLF: the next block tells
      Keep(part);
      started_ = true;
      crPending_ = true;
      return;
    }
    const std::size_t lineEndBytes = text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1;
    const std::string_view lineEnd = text.substr(end, lineEndBytes);
    if (started_) {
      Keep(part);
      Emit(pending_, lineEnd, handle);
    } else {
      length_ = part.size();
      tooLong_ = length_ > maxRowBytes_;
      Emit(part, lineEnd, handle);  // a row within the block is not copied
    }
    from = end + lineEndBytes;
  }
}

template <typename Handler>
void RowReader::Finish(Handler&& handle) {
  if (crPending_) {
    crPending_ = false;
    Emit(pending_, "\r", handle);
    return;
  }
  if (!started_) return;
  const bool openQuote = state_ == State::kQuoted;
  if (tooLong_) {
    Row row;
    row.tooLong = true;
    row.openQuote = openQuote;
    handle(row);
  } else {
    Row row{pending_, "", false, openQuote};
    handle(row);
  }
  pending_.clear();
  started_ = tooLong_ = false;
  length_ = 0;
  state_ = State::kFieldStart;
}

template <typename Handler>
void RowReader::Emit(std::string_view text, std::string_view lineEnd, Handler&& handle) {
  Row row;
  row.lineEnd = lineEnd;
  if (tooLong_)
    row.tooLong = true;
  else
    row.text = text;
  handle(row);
  pending_.clear();
  started_ = tooLong_ = false;
  length_ = 0;
  state_ = State::kFieldStart;
}

}  // namespace table
