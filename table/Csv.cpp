// SPDX-License-Identifier: MIT
#include "Csv.h"

#include <algorithm>
#include <cstring>

namespace table {

// Cuts delimited text into rows block by block, and splits, unquotes and writes single fields.
// Feed asks FindRowEnd for each row's end; a row within one block goes to Emit as a view of it,
// while one split between blocks is gathered in pending_ by Keep. The quoting state lives in
// state_ between blocks, and Emit resets it after each row. Blocks must come in order, followed by
// Finish, which hands on a last row without a line end or one whose CR was held back.
void RowReader::Feed(std::string_view text, RowHandler& handler) {
  std::size_t from = 0;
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
    const std::size_t lineEndBytes = text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1;
    const std::string_view lineEnd = text.substr(end, lineEndBytes);
    if (started_) {
      Keep(part);
      Emit(pending_, lineEnd, false, handler);
    } else {
      // This path bypasses Keep, so the limit is tested here as well; a row of exactly
      // maxRowBytes_ still passes.
      length_ = part.size();
      tooLong_ = length_ > maxRowBytes_;
      Emit(part, lineEnd, false, handler);  // a row within the block is not copied
    }
    from = end + lineEndBytes;
  }
}

void RowReader::Finish(RowHandler& handler) {
  if (crPending_) {
    crPending_ = false;
    Emit(pending_, "\r", false, handler);
  } else if (started_) {
    // Only a quote still open counts as openQuote: in kQuoteInQuoted the last byte was the closing
    // one. Input that ended with a line end leaves started_ false, so no extra empty row appears.
    Emit(pending_, "", state_ == State::kQuoted, handler);
  }
}

void RowReader::Emit(std::string_view text, std::string_view lineEnd, bool openQuote, RowHandler& handler) {
  Row row;
  row.lineEnd = lineEnd;
  row.openQuote = openQuote;
  row.tooLong = tooLong_;
  if (!tooLong_) row.text = text;
  handler.OnRow(row);
  // Cleared only after OnRow returns, since `text` may be a view of pending_.
  pending_.clear();
  started_ = tooLong_ = false;
  length_ = 0;
  state_ = State::kFieldStart;
}

void RowReader::Keep(std::string_view bytes) {
  started_ = true;
  length_ += bytes.size();
  if (tooLong_) return;
  if (length_ > maxRowBytes_) {
    tooLong_ = true;
    // The bytes are dropped but the row is still scanned to its end, so memory stays bounded and
    // the next row begins in the right place.
    pending_.clear();
    return;
  }
  pending_.append(bytes);
}

std::size_t RowReader::FindRowEnd(std::string_view text, std::size_t from) {
  State s = state_;
  const char* const data = text.data();
  const std::size_t size = text.size();
  // What structures a row outside quotes; any other byte is skipped at once.
  const auto plain = [this](char c) { return c != '\n' && c != '\r' && c != '"' && c != delimiter_; };
  for (std::size_t i = from; i < size; ++i) {
    if (s == State::kQuoted) {
      const void* quote = std::memchr(data + i, '"', size - i);
      if (!quote) break;
      i = static_cast<std::size_t>(static_cast<const char*>(quote) - data);
      // This quote either closes the field or begins a "" pair; the next byte decides, even if it
      // comes in the next block.
      s = State::kQuoteInQuoted;
      continue;
    }
    if (s != State::kQuoteInQuoted && plain(data[i])) {
      while (i + 1 < size && plain(data[i + 1])) ++i;
      s = State::kUnquoted;
      continue;
    }
    const char c = data[i];
    if (s == State::kQuoteInQuoted && c == '"') {  // "" inside quotes
      s = State::kQuoted;
      continue;
    }
    if (c == '\n' || c == '\r') {
      state_ = s;
      return i;
    }
    if (c == delimiter_)
      s = State::kFieldStart;
    else
      s = c == '"' && s == State::kFieldStart ? State::kQuoted : State::kUnquoted;
  }
  state_ = s;
  return std::string_view::npos;
}

// Expects a row without its line end. An empty row gives one empty field, and "a;" split at ";"
// gives [0, 1) and [2, 2).
void SplitFields(std::string_view row, char delimiter, std::vector<FieldSpan>& fields) {
  fields.clear();
  const std::size_t size = row.size();
  std::size_t begin = 0;
  for (std::size_t i = 0;; ++i) {
    if (i < size && row[i] == '"' && i == begin) {  // a quoted field: to its closing quote
      for (++i; i < size; ++i) {
        if (row[i] != '"') continue;
        if (i + 1 < size && row[i + 1] == '"')
          ++i;
        else
          break;
      }
      // Steps past the closing quote; text between it and the delimiter still belongs to the
      // field. Without a closing quote the field runs to the row's end.
      if (i < size) ++i;
    }
    while (i < size && row[i] != delimiter) ++i;
    fields.push_back({begin, i});
    if (i >= size) return;
    begin = i + 1;
  }
}

// The field "a""b"c, quotes included, yields a"bc.
std::string Unquoted(std::string_view field) {
  if (!field.starts_with('"')) return std::string(field);
  std::string value;
  std::size_t i = 1;
  for (; i < field.size(); ++i) {
    if (field[i] != '"') {
      value += field[i];
    } else if (i + 1 < field.size() && field[i + 1] == '"') {
      value += '"';
      ++i;
    } else {
      break;  // the closing quote; what follows it is taken as it stands
    }
  }
  if (i < field.size()) value.append(field.substr(i + 1));
  return value;
}

// The value 12" is written as "12""", its own quote doubled.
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

[[gnu::cold]] LikelyDelimiter FindLikelyDelimiter(std::string_view text, bool complete) {
  constexpr std::string_view kCandidates = ";\t,";
  std::size_t counts[3] = {};
  bool quoted = false, fieldStart = true, rowHasText = false, rowEnded = false;
  for (std::size_t i = 0; i < text.size() && !rowEnded; ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
        ++i;
      else if (c == '"')
        quoted = false;
      continue;
    }
    if (c == '\n' || c == '\r') {
      rowEnded = rowHasText;  // empty lines before the first row do not count
      continue;
    }
    rowHasText = true;
    if (const std::size_t k = kCandidates.find(c); k != std::string_view::npos) {
      ++counts[k];
      fieldStart = true;
      continue;
    }
    quoted = c == '"' && fieldStart;
    fieldStart = false;
  }
  // More text could still change the counts, so no answer is given yet.
  if (!rowEnded && !complete) return {'\0', false};
  std::size_t best = 0;
  // The strict comparison leaves a tie with the earlier candidate.
  for (std::size_t k = 1; k < 3; ++k)
    if (counts[k] > counts[best]) best = k;
  return {counts[best] > 0 ? kCandidates[best] : '\0', true};
}

}  // namespace table
