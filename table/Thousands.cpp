// SPDX-License-Identifier: MIT
#include "Thousands.h"

#include <algorithm>

#include "text/Utf8.h"

namespace table {
namespace {

// IsBlankSeparator and the constructor both read this list, so a blank added here is both
// recognised and searched for.
constexpr char32_t kBlanks[] = {U' ', U'\u00A0', U'\u202F'};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Counts the whole run of digits, so a result of exactly 3 also says that no fourth digit follows;
// at the end of the text it is 0.
std::size_t DigitsAt(std::string_view text, std::size_t i) {
  std::size_t n = 0;
  while (i + n < text.size() && IsDigit(text[i + n])) ++n;
  return n;
}

// Where an amount's integer digits begin: after blanks and a sign.
std::size_t IntegerStart(std::string_view text, std::size_t end) {
  std::size_t i = 0;
  while (i < end && text[i] == ' ') ++i;
  // One sign at most, and no blank after it: for "- 5" the result is the index of that blank,
  // where DigitsAt finds 0 digits.
  if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
  return i;
}

}  // namespace

bool IsBlankSeparator(char32_t c) {
  return std::find(std::begin(kBlanks), std::end(kBlanks), c) != std::end(kBlanks);
}

ThousandsSeparators::ThousandsSeparators(char32_t named) {
  const auto add = [this](char32_t c) {
    std::string utf8;
    text::AppendUtf8(utf8, c);
    utf8_.push_back(std::move(utf8));
  };
  if (IsBlankSeparator(named))
    for (const char32_t blank : kBlanks) add(blank);
  else
    add(named);
}

std::size_t ThousandsSeparators::At(std::string_view text) const {
  // Sizes are in bytes of UTF-8: 1 for a space, 2 for U+00A0, 3 for U+202F.
  for (const std::string& s : utf8_)
    if (text.starts_with(s)) return s.size();
  return 0;
}

bool ThousandsSeparators::FoundIn(std::string_view text) const {
  return std::any_of(utf8_.begin(), utf8_.end(),
                     [&](const std::string& s) { return text.find(s) != std::string_view::npos; });
}

std::optional<std::string> WithoutThousands(std::string_view text, const ThousandsSeparators& thousands) {
  if (thousands.Empty() || !thousands.FoundIn(text)) return std::nullopt;
  std::size_t i = IntegerStart(text, text.size());
  const std::size_t lead = DigitsAt(text, i);
  // Nobody groups a leading 0 (0.123, 00.123): such a text is no grouping.
  if (lead == 0 || lead > 3 || text[i] == '0' || thousands.At(text.substr(i + lead)) == 0)
    return std::nullopt;
  // Leading blanks and the sign stay in the result.
  std::string kept(text.substr(0, i + lead));
  i += lead;
  // Each separator followed by exactly three digits (and then no digit).
  bool dropped = false;
  // With '.' named, "1.234.567,89" grows from "1" to "1234" to "1234567" and stops at the comma;
  // the rest is appended unchanged. "1.2345" drops nothing, as four digits follow the point.
  for (std::size_t s; (s = thousands.At(text.substr(i))) != 0 && DigitsAt(text, i + s) == 3;) {
    i += s;
    kept.append(text.substr(i, 3));
    i += 3;
    dropped = true;
  }
  if (!dropped) return std::nullopt;
  kept.append(text.substr(i));
  return kept;
}

Grouping GroupingOf(std::string_view amount, std::string_view separator) {
  const std::size_t at = amount.find(separator);
  if (at == std::string_view::npos) return Grouping::kNone;
  const std::size_t i = IntegerStart(amount, at);
  const std::size_t lead = DigitsAt(amount, i), after = at + separator.size();
  // "12.250" has lead 2 and three digits after, so like groups; "1500.50" has lead 4, so a
  // fraction. Testing lead first keeps amount[i] within the text.
  const bool grouped = lead >= 1 && lead <= 3 && i + lead == at && amount[i] != '0' &&
                       DigitsAt(amount, after) == 3 &&
                       amount.find_first_not_of(' ', after + 3) == std::string_view::npos;
  return grouped ? Grouping::kLikeGroups : Grouping::kFraction;
}

}  // namespace table
