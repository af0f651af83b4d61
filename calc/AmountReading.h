// SPDX-License-Identifier: MIT
#pragma once

// Reading amount text in two steps, as fast number parsers do: one scan of
// the text's grammar into a small record, then its value by one of two
// ways of arithmetic, chosen from the record. Inline, so that a typical
// text is read without a call.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "Extended.h"
#include "Pow10.h"

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {
namespace amount_reading {

// Up to 19 digits every step of the extended accumulation is exact: their
// integer stays below 10^19 < 2^64.
inline constexpr int kExactDigits = 19;
// Reading exponent digits stops once the exponent reaches this; any digit
// left makes the text invalid.
inline constexpr int kExponentLimit = 500;

// What the grammar makes of a text: blanks, an optional sign, digits with
// at most one separator (at least a digit or the separator), an optional
// exponent ("E" or "e", an optional sign, digits; the sign and the digits
// may be missing), blanks.
// Counts are 64-bit: a text may be longer than 2^31 bytes.
struct ScannedAmount {
  bool accepted = false;
  bool negative = false;
  std::uint64_t digits = 0;     // all digits as one integer, while there are at most kExactDigits
  std::int64_t digitCount = 0;  // before and after the separator
  std::int64_t scale = 0;       // the exponent less the digits after the separator
  // The digits lie from digitsStart to integerEnd, and from fractionStart
  // (past the separator) to digitsEnd.
  const char* digitsStart = nullptr;
  const char* integerEnd = nullptr;
  const char* fractionStart = nullptr;
  const char* digitsEnd = nullptr;
};

// Bytes from `from` to `to`, 64-bit: on a 32-bit CPU a text may be longer
// than a pointer difference can count (2^31).
inline std::int64_t Distance(const char* from, const char* to) {
  return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(to) -
                                   reinterpret_cast<std::uintptr_t>(from));
}

inline bool IsDigit(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - '0') <= 9; }

// Adds the digits at p to `sum` (wrapping past 19 digits, where it is not
// used); p ends after them. The sum stays in a register.
[[gnu::always_inline]] inline std::uint64_t ReadDigits(const char*& p, const char* end, std::uint64_t sum) {
  for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
    sum = sum * 10 + digit;
  return sum;
}

[[gnu::always_inline]] inline ScannedAmount Scan(std::string_view text, std::string_view separator) {
  ScannedAmount s;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  if (p != end && (*p == '-' || *p == '+')) s.negative = *p++ == '-';
  s.digitsStart = p;
  std::uint64_t digits = ReadDigits(p, end, 0);
  s.integerEnd = s.fractionStart = p;
  const bool hasSeparator = p != end && *p == separator[0] && Distance(p, end) >= std::ssize(separator) &&
                            std::equal(separator.begin() + 1, separator.end(), p + 1);
  if (hasSeparator) {
    p += separator.size();
    s.fractionStart = p;
    digits = ReadDigits(p, end, digits);
  }
  s.digits = digits;
  s.digitsEnd = p;
  const std::int64_t fractionDigits = Distance(s.fractionStart, p);
  s.digitCount = Distance(s.digitsStart, s.integerEnd) + fractionDigits;
  if (s.digitCount == 0 && !hasSeparator) return s;  // a separator alone reads as 0
  int exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool negativeExponent = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    for (; p != end && exponent < kExponentLimit && IsDigit(*p); ++p) exponent = exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (p != end && *p == ' ') ++p;
  s.accepted = p == end;
  s.scale = exponent - fractionDigits;
  return s;
}

// Whether the short way applies: an integer of at most 19 digits, exact,
// and a scale that one tabulated power of ten covers.
inline bool IsShort(const ScannedAmount& s) {
  const std::int64_t places = std::ssize(kPow10Small);
  return s.digitCount <= kExactDigits && s.scale > -places && s.scale < places;
}

// The short way: the integer, exact, and one rounded multiplication or
// division. Neither can overflow.
[[gnu::always_inline]] inline Extended ShortValue(const ScannedAmount& s) {
  Extended value = Extended::FromUint64(s.digits);
  if (s.scale > 0) value = value * kPow10Small[s.scale];
  if (s.scale < 0) value = value / kPow10Small[-s.scale];
  return s.negative ? -value : value;
}

// Calls `take` with each digit in turn, stepping over the separator, until
// it returns false.
template <typename Take>
[[gnu::always_inline]] inline void ForEachDigit(const ScannedAmount& s, Take&& take) {
  for (const char* p = s.digitsStart; p != s.digitsEnd; ++p) {
    if (p == s.integerEnd) {
      p = s.fractionStart;
      if (p == s.digitsEnd) return;
    }
    if (!take(static_cast<unsigned>(*p - '0'))) return;
  }
}

// The general way, as reading is defined: the digits accumulated one by one
// in extended precision (times ten, rounded; plus the digit, rounded), then
// scaled by ten to the power of the scale; NaN where either overflowed. The
// first 19 digits are summed as an integer, which is what the extended steps
// give for them, exactly. Masked overflow leaves infinity behind, and
// infinity survives every later step, so a finite result means no overflow
// occurred; no step can produce an invalid operation (the factors are
// finite and non-zero). Leading zeros are stepped over: their steps give
// +0 exactly, and the integer sum stays exact for the 19 digits after them,
// so a text of millions of zeros ("0,000...5") costs no arithmetic.
[[gnu::noinline]] inline Extended GeneralValue(const ScannedAmount& s) {
  std::uint64_t exact = 0;
  std::int64_t digits = 0;
  Extended integer;
  ForEachDigit(s, [&](unsigned digit) {
    if (digits == 0 && digit == 0) return true;
    if (digits < kExactDigits) {
      exact = exact * 10 + digit;
    } else {
      if (digits == kExactDigits) integer = Extended::FromUint64(exact);
      integer = integer * kPow10Small[1] + Extended::FromUint64(digit);
    }
    return ++digits <= kExactDigits || !IsInf(integer);  // once infinite, the text fails whatever follows
  });
  if (digits <= kExactDigits) integer = Extended::FromUint64(exact);
  if (IsInf(integer)) return Extended::NaN();
  // Beyond +-kPow10OutOfRange the scaling's outcome no longer changes.
  const auto scale = static_cast<int>(std::clamp<std::int64_t>(s.scale, -kPow10OutOfRange, kPow10OutOfRange));
  const Extended value = ScaleByPow10(integer, scale);
  if (IsInf(value)) return Extended::NaN();
  return s.negative ? -value : value;
}

// A text's value, both steps inline: NaN for a text that does not read.
[[gnu::always_inline]] inline Extended ValueOrNaN(std::string_view text, std::string_view separator) {
  const ScannedAmount scanned = Scan(text, separator);
  if (!scanned.accepted) return Extended::NaN();
  return IsShort(scanned) ? ShortValue(scanned) : GeneralValue(scanned);
}

}  // namespace amount_reading
}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
