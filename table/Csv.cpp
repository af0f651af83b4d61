// SPDX-License-Identifier: MIT
#include "Csv.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace table {

// Scanning resumes in the `state_` the last block left, so a line break inside quotes opened there
// still belongs to its field.
void RowReader::Feed(std::string_view text, RowHandler& handler) {
  std::size_t from = 0;
  // A block that ended in "a;b\r" kept "a;b". If this one starts with "\n", the row is emitted
  // with "\r\n" and scanning starts at offset 1. An empty block decides nothing and leaves the CR
  // pending.
  if (crPending_ && !text.empty()) {
    crPending_ = false;
    const bool crlf = text[0] == '\n';
    Emit(pending_, crlf ? "\r\n" : "\r", false, handler);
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
      crPending_ = true;
      return;
    }
    // `end + 1` is within the block here, since a CR as its last byte has returned above.
    const std::size_t lineEndBytes = text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1;
    const std::string_view lineEnd = text.substr(end, lineEndBytes);
    if (started_) {
      Keep(part);
      Emit(pending_, lineEnd, false, handler);
    } else {
      // Emit reads `tooLong_`, which Keep would otherwise have set.
      length_ = part.size();
      tooLong_ = length_ > maxRowBytes_;
      Emit(part, lineEnd, false, handler);  // a row within the block is not copied
    }
    from = end + lineEndBytes;
  }
}

// Input that ends in a line end yields no extra empty row, because Emit has cleared `started_`.
void RowReader::Finish(RowHandler& handler) {
  if (crPending_) {
    crPending_ = false;
    Emit(pending_, "\r", false, handler);
  } else if (started_) {
    Emit(pending_, "", state_ == CsvState::kQuoted, handler);
  }
}

// `text` may view `pending_`, so the handler runs before the reset, and `row.text` holds only
// during OnRow.
void RowReader::Emit(std::string_view text, std::string_view lineEnd, bool openQuote, RowHandler& handler) {
  Row row;
  row.lineEnd = lineEnd;
  row.openQuote = openQuote;
  row.tooLong = tooLong_;
  if (!tooLong_) row.text = text;
  handler.OnRow(row);
  pending_.clear();
  started_ = tooLong_ = false;
  length_ = 0;
  state_ = CsvState::kFieldStart;
}

// With a limit of 10, pieces of 6 and 4 bytes are kept, while 6 and 5 drop the whole row.
// `started_` stays set, so its end is still found and reported.
void RowReader::Keep(std::string_view bytes) {
  started_ = true;
  length_ += bytes.size();
  if (tooLong_) return;
  if (length_ > maxRowBytes_) {
    tooLong_ = true;
    pending_.clear();
    return;
  }
  pending_.append(bytes);
}

namespace {

constexpr CsvDelimiters kSemicolon(";"), kComma(","), kTab("\t");

}  // namespace

// RowReader holds the returned reference. The unique_ptr keeps each table at its address when
// `others` grows, but those tables live only as long as their thread.
const CsvDelimiters& DelimitersOf(char delimiter) {
  if (delimiter == ';') return kSemicolon;
  if (delimiter == ',') return kComma;
  if (delimiter == '\t') return kTab;
  // Any other: made once for each, and kept, as the usual three are.
  static thread_local std::vector<std::pair<char, std::unique_ptr<CsvDelimiters>>> others;
  for (const auto& [c, delimiters] : others)
    if (c == delimiter) return *delimiters;
  others.emplace_back(delimiter, std::make_unique<CsvDelimiters>(std::string_view(&delimiter, 1)));
  return *others.back().second;
}

std::size_t RowReader::FindRowEnd(std::string_view text, std::size_t from) {
  return ScanRow(text, from, state_, delimiters_, [](std::size_t) {});
}

// A row with n delimiters outside quotes gives n + 1 fields: "a;;b" gives [0,1), [2,2), [3,4), and
// an empty row one empty field.
void SplitFields(std::string_view row, char delimiter, std::vector<FieldSpan>& fields) {
  fields.clear();
  std::size_t begin = 0;
  const auto fieldEnd = [&](std::size_t end) {
    fields.push_back({begin, end});
    begin = end + 1;
  };
  CsvState state = CsvState::kFieldStart;
  const CsvDelimiters& delimiters = DelimitersOf(delimiter);
  // A row holds no line break outside quotes; should a text given here do,
  // it is a character of its field.
  for (std::size_t at = ScanRow(row, 0, state, delimiters, fieldEnd); at != std::string_view::npos;
       at = ScanRow(row, at + 1, state, delimiters, fieldEnd))
    state = CsvState::kUnquoted;
  fields.push_back({begin, row.size()});
}

std::string Unquoted(std::string_view field) {
  if (!field.starts_with('"')) return std::string(field);
  std::string value;
  CsvState state = CsvState::kFieldStart;
  for (const char c : field) {
    // The field `"a""b"` becomes a"b: the outer quotes and the first of the doubled pair come back
    // as kQuote and are dropped, the second as kValue.
    const CsvStep step = Step(state, c, false);
    // Within a field only its quotes structure; anything else is its value.
    state = step.byte == CsvByte::kValue || step.byte == CsvByte::kQuote ? step.next : CsvState::kUnquoted;
    if (step.byte != CsvByte::kQuote) value += c;
  }
  return value;
}

// Unquoted turns the field back into `value`, as one that begins with a quote is itself quoted.
void AppendField(std::string& out, std::string_view value, char delimiter) {
  const auto special = [delimiter](char c) { return c == delimiter || c == '"' || c == '\r' || c == '\n'; };
  if (std::none_of(value.begin(), value.end(), special)) {
    out.append(value);
    return;
  }
  out += '"';
  for (const char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// All three candidates end a field during the scan, so a quote after any of them opens a quoted
// field, whose content is not counted.
[[gnu::cold]] LikelyDelimiter FindLikelyDelimiter(std::string_view text, bool complete) {
  static constexpr std::string_view kCandidates = ";\t,";
  static constexpr CsvDelimiters kAnyCandidate(kCandidates);
  std::size_t counts[3] = {};
  const auto count = [&](std::size_t at) { ++counts[kCandidates.find(text[at])]; };
  // The first row that is not empty: empty lines before it do not count.
  CsvState state = CsvState::kFieldStart;
  bool rowEnded = false;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = ScanRow(text, from, state, kAnyCandidate, count);
    if (end == std::string_view::npos) break;
    // A row end right at `from` is an empty line. The LF of a blank CRLF line counts as another
    // one.
    rowEnded = end > from;
    if (rowEnded) break;
    from = end + 1;
  }
  // Counts from a partial row are used only when no more text will come.
  if (!rowEnded && !complete) return {'\0', false};
  std::size_t best = 0;
  // The strict comparison lets the earlier candidate win a tie: "a;b,c" gives ";".
  for (std::size_t k = 1; k < 3; ++k)
    if (counts[k] > counts[best]) best = k;
  return {counts[best] > 0 ? kCandidates[best] : '\0', true};
}

}  // namespace table
