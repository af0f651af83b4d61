// SPDX-License-Identifier: MIT
#pragma once

// How amounts are written, and which characters may separate their parts:
// one rule for the window, steuer-cli and the web page.
#include <cstddef>
#include <string_view>

#include "text/Utf8.h"

namespace steuer {

// The longest amount text any edition takes: a single-line field of the
// window holds no more, and steuer-cli and the page keep to the same.
inline constexpr std::size_t kMaxAmountInputBytes = 32767;

namespace separator_rule {

struct Range {
  char32_t first, last;
};

// Characters that show nothing of their own: controls (Cc), format
// characters (Cf) and the other default-ignorable code points, and
// surrogates (Unicode 15). A separator among them would hide in a result
// ("225\u200B0015").
inline constexpr Range kInvisible[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
    {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x206F},   {0x3164, 0x3164},   {0xD800, 0xDFFF},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// The blanks: Unicode's space separators (Zs), and the line and paragraph
// separators; a decimal separator among them would pass for a thousands gap.
inline constexpr Range kBlank[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},
    {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

constexpr bool In(char32_t c, const auto& ranges) {
  for (const Range& r : ranges)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

// Noncharacters, and what lies beyond Unicode.
constexpr bool IsNoncharacter(char32_t c) {
  return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE || c > 0x10FFFF;
}

// What amount text itself is made of: a separator among these would make
// "1,5" and "15" one text.
constexpr bool IsNumberSyntax(char32_t c) {
  return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'E' || c == U'e';
}

}  // namespace separator_rule

// Whether `c` can be the decimal separator: not part of a number's syntax,
// and visible.
constexpr bool UsableDecimalSeparator(char32_t c) {
  using namespace separator_rule;
  return !IsNumberSyntax(c) && !IsNoncharacter(c) && !In(c, kInvisible) && !In(c, kBlank);
}

// Whether `c` can group thousands: the same, but a blank may (1 234,56).
constexpr bool UsableThousandsSeparator(char32_t c) {
  using namespace separator_rule;
  return !IsNumberSyntax(c) && !IsNoncharacter(c) && !In(c, kInvisible);
}

// How amounts are written: the decimal separator, one Unicode character,
// which the programs take from the user's regional settings. It is encoded
// in UTF-8 once, here, for every text read and written with it.
class AmountFormat {
 public:
  constexpr AmountFormat(char32_t decimalSeparator = U'.')
      : separator_(decimalSeparator), size_(text::EncodeUtf8(decimalSeparator, utf8_)) {}
  constexpr char32_t DecimalSeparator() const { return separator_; }
  constexpr std::string_view SeparatorUtf8() const { return {utf8_, size_}; }

 private:
  char32_t separator_;
  char utf8_[4] = {};
  std::size_t size_ = 0;
};

}  // namespace steuer
