// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Extended.h"

namespace steuer {

// How amounts are written: the decimal separator, one Unicode character,
// which the programs take from the user's regional settings. It is encoded
// in UTF-8 once, here, for every text read and written with it.
class AmountFormat {
 public:
  constexpr AmountFormat(char32_t decimalSeparator = U'.') : separator_(decimalSeparator) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    const char32_t c = decimalSeparator;
    if (c < 0x80) {
      utf8_[size_++] = byte(c);
      return;
    }
    if (c < 0x800) {
      utf8_[size_++] = byte(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      utf8_[size_++] = byte(0xE0 | (c >> 12));
      utf8_[size_++] = byte(0x80 | ((c >> 6) & 0x3F));
    } else {
      utf8_[size_++] = byte(0xF0 | (c >> 18));
      utf8_[size_++] = byte(0x80 | ((c >> 12) & 0x3F));
      utf8_[size_++] = byte(0x80 | ((c >> 6) & 0x3F));
    }
    utf8_[size_++] = byte(0x80 | (c & 0x3F));
  }
  constexpr char32_t DecimalSeparator() const { return separator_; }
  constexpr std::string_view SeparatorUtf8() const { return {utf8_, size_}; }

 private:
  char32_t separator_;
  char utf8_[4] = {};
  std::size_t size_ = 0;
};

inline namespace STEUER_BACKEND_NAMESPACE {

// Reads amount text: blanks, an optional sign, digits with at most one
// decimal separator, an optional exponent ("E" or "e"), blanks. The value is
// accumulated and scaled in extended precision. Throws EConvertError naming
// `text` for anything else or for a value beyond the extended range.
Extended ParseAmount(std::string_view text, AmountFormat format);

// Longest text FormatAmount writes: 23 characters ("-", 15 digits, the
// separator, "E-" and four exponent digits), one of which (the separator)
// may take up to four bytes in UTF-8.
inline constexpr std::size_t kMaxAmountTextCharacters = 23;
inline constexpr std::size_t kMaxAmountTextBytes = kMaxAmountTextCharacters + 3;
// The room FormatAmountTo needs: it builds the text in place by copies of
// 16 bytes, which may reach that far past the text's end.
inline constexpr std::size_t kAmountTextBufferBytes = kMaxAmountTextBytes + 16;

// Writes a finite value in the general format with 15 significant digits:
// fixed from 0.0001 to 999999999999999, scientific ("1,5E15", "1E-5")
// outside, no thousands separator. Writes into `out`, all of whose
// kAmountTextBufferBytes it may use, and returns the text's length.
std::size_t FormatAmountTo(Extended value, char* out, AmountFormat format) noexcept;
std::string FormatAmount(Extended value, AmountFormat format);

// Reading for callers that are within an Extended::Scope already and read
// many texts: NaN for a bad text (no amount reads as NaN), so that the
// value is handed back in a register. (Writing within a scope: the inline
// amount_writing::Format in AmountWriting.h.)
namespace within_scope {
Extended ParseAmountOrNaN(std::string_view text, AmountFormat format) noexcept;
}  // namespace within_scope

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
