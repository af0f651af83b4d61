// SPDX-License-Identifier: MIT
#pragma once

// Delimited text as RFC 4180 describes it, and as spreadsheets write it:
// fields separated by a delimiter, a field quoted when it holds the
// delimiter, a quote ("" inside quotes) or a line break; rows ending in
// CRLF, LF or (older Macs) CR. A quote that does not open a field is an
// ordinary character (12" Monitor), as spreadsheets read it too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// The grammar of a row as one automaton: each byte, by the state it finds,
// is a byte of a field's value, a quote that only structures (one around a
// field, the first of a doubled one), the end of a field, or the end of a
// row. The row reader, the field splitter, the unquoting and the delimiter
// guess all run it; none has rules of its own.
enum class CsvState : std::uint8_t { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted };
enum class CsvByte : std::uint8_t { kValue, kQuote, kFieldEnd, kRowEnd };
struct CsvStep {
  CsvState next;
  CsvByte byte;
};

constexpr CsvStep Step(CsvState state, char c, bool delimiter) {
  using enum CsvState;
  if (state == kQuoted)
    return c == '"' ? CsvStep{kQuoteInQuoted, CsvByte::kQuote} : CsvStep{kQuoted, CsvByte::kValue};
  if (state == kQuoteInQuoted && c == '"') return {kQuoted, CsvByte::kValue};  // "" inside quotes
  if (c == '\n' || c == '\r') return {kFieldStart, CsvByte::kRowEnd};
  if (delimiter) return {kFieldStart, CsvByte::kFieldEnd};
  if (state == kFieldStart && c == '"') return {kQuoted, CsvByte::kQuote};
  return {kUnquoted, CsvByte::kValue};  // a quote within a field, or after its closing quote, is a character
}

// The delimiters of a row, with the bytes that end a run of unquoted value
// bytes (the delimiters and the line breaks), looked up by byte.
class CsvDelimiters {
 public:
  constexpr explicit CsvDelimiters(std::string_view delimiters) {
    for (const char d : delimiters)
      delimiter_[static_cast<unsigned char>(d)] = stop_[static_cast<unsigned char>(d)] = true;
    stop_[static_cast<unsigned char>('\n')] = stop_[static_cast<unsigned char>('\r')] = true;
  }
  constexpr bool IsDelimiter(char c) const { return delimiter_[static_cast<unsigned char>(c)]; }
  constexpr bool EndsValueRun(char c) const { return stop_[static_cast<unsigned char>(c)]; }

 private:
  bool delimiter_[256] = {};
  bool stop_[256] = {};
};

// Those of one delimiter character.
const CsvDelimiters& DelimitersOf(char delimiter);

// Runs the automaton over `text` from `from`, calling `onFieldEnd(offset)`
// at each field's end; returns the offset of the row's end, or npos when
// the text ends first. Runs of bytes that leave the state as it is are
// passed over in bulk: within quotes all but a quote, within an unquoted
// field all but a delimiter or a line break.
template <typename OnFieldEnd>
std::size_t ScanRow(std::string_view text, std::size_t from, CsvState& state, const CsvDelimiters& delimiters,
                    OnFieldEnd onFieldEnd) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  for (std::size_t i = from; i < size; ++i) {
    if (state == CsvState::kQuoted) {
      const void* quote = std::memchr(data + i, '"', size - i);
      if (quote == nullptr) break;
      i = static_cast<std::size_t>(static_cast<const char*>(quote) - data);
    } else if (state == CsvState::kUnquoted ||
               (state == CsvState::kFieldStart && data[i] != '"' && !delimiters.EndsValueRun(data[i]))) {
      state = CsvState::kUnquoted;  // as Step has it for a value byte
      while (i < size && !delimiters.EndsValueRun(data[i])) ++i;
      if (i == size) break;
    }
    const CsvStep step = Step(state, data[i], delimiters.IsDelimiter(data[i]));
    state = step.next;
    if (step.byte == CsvByte::kFieldEnd) onFieldEnd(i);
    if (step.byte == CsvByte::kRowEnd) return i;
  }
  return std::string_view::npos;
}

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
  RowReader(char delimiter, std::size_t maxRowBytes)
      : delimiters_(DelimitersOf(delimiter)), maxRowBytes_(maxRowBytes) {}

  // Hands on each row that ends in `text`.
  void Feed(std::string_view text, RowHandler& handler);
  // At the end of the input: the last row, if any.
  void Finish(RowHandler& handler);

 private:
  // Scans from `from` to the end of a row; returns where its line end
  // begins, or npos when `text` ends first.
  std::size_t FindRowEnd(std::string_view text, std::size_t from);
  void Keep(std::string_view bytes);
  void Emit(std::string_view text, std::string_view lineEnd, bool openQuote, RowHandler& handler);

  const CsvDelimiters& delimiters_;
  std::size_t maxRowBytes_;
  CsvState state_ = CsvState::kFieldStart;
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
