// SPDX-License-Identifier: MIT
#include "table/Currency.h"

#include <algorithm>
#include <array>
#include <string>

#include "table/Thousands.h"
#include "text/Ascii.h"
#include "text/Utf8.h"

namespace table {
namespace {

// Written in lower case; compared without case.
constexpr std::array<std::string_view, 13> kCurrencyNames = {"kr.",  "kr",  "dkk", "sek", "nok", "isk", "eur",
                                                             "euro", "usd", "gbp", "chf", "fr.", "sfr."};

bool IsCurrencySymbol(char32_t c) {
  return c == U'$' || c == U'\u00A2' || c == U'\u00A3' || c == U'\u00A4' || c == U'\u00A5' ||
         (c >= U'\u20A0' && c <= U'\u20CF');
}

// The length of a blank (a tab, or one that exports write between thousands)
// at the start of `s`, or at its end.
std::size_t BlankAt(std::string_view s, bool front) {
  std::size_t at = front || s.empty() ? 0 : s.size() - 1;
  if (!front)
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;  // back to the lead byte
  const text::Utf8Character c = text::DecodeUtf8(s.substr(at));
  const bool blank = c.codePoint == U'\t' || IsBlankSeparator(c.codePoint);
  return c.length > 0 && blank && (front || at + c.length == s.size()) ? c.length : 0;
}

std::string_view TrimmedFront(std::string_view s) {
  while (const std::size_t n = BlankAt(s, true)) s.remove_prefix(n);
  return s;
}

std::string_view TrimmedBack(std::string_view s) {
  while (const std::size_t n = BlankAt(s, false)) s.remove_suffix(n);
  return s;
}

bool IsAsciiLetter(char c) { return text::AsciiLower(c) >= 'a' && text::AsciiLower(c) <= 'z'; }

// The length of the longest currency that `s` begins (front) or ends with,
// short of all of it and not part of a word ("kr" in "krank").
std::size_t CurrencyLength(std::string_view s, bool front) {
  for (std::size_t length = 5; length > 0; --length) {
    if (length >= s.size()) continue;
    const char beside = front ? s[length] : s[s.size() - length - 1];
    if (IsCurrency(front ? s.substr(0, length) : s.substr(s.size() - length)) && !IsAsciiLetter(beside))
      return length;
  }
  return 0;
}

}  // namespace

bool IsCurrency(std::string_view word) {
  if (const text::Utf8Character c = text::SingleCharacter(word);
      c.length > 0 && IsCurrencySymbol(c.codePoint))
    return true;
  const auto sameLetters = [](char a, char b) { return text::AsciiLower(a) == b; };
  for (const std::string_view name : kCurrencyNames)
    if (std::equal(word.begin(), word.end(), name.begin(), name.end(), sameLetters)) return true;
  return false;
}

std::optional<std::string> WithoutCurrency(std::string_view amount) {
  std::string_view s = TrimmedBack(TrimmedFront(amount));
  if (const std::size_t n = CurrencyLength(s, false))
    return std::string(TrimmedBack(s.substr(0, s.size() - n)));
  // A sign may stand before the currency, as in Norwegian "-kr 100,00".
  const std::size_t sign = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (const std::size_t n = CurrencyLength(s.substr(sign), true))
    return std::string(s.substr(0, sign)).append(TrimmedFront(s.substr(sign + n)));
  return std::nullopt;
}

}  // namespace table
