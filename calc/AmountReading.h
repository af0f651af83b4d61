// SPDX-License-Identifier: MIT
#pragma once

// Reading amount text in two steps, as fast number parsers do: one scan of
// the text's grammar into a small record, then its value: the integer of
// its digits, scaled by ten to the power of the record's scale. Inline, so
// that a typical text is read without a call.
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
// at most one separator (at least one of the two), an optional exponent
// ("E" or "e", an optional sign, digits), blanks.
struct ScannedAmount {
  bool accepted = false;
  bool negative = false;
  std::uint64_t leading = 0;           // the first kExactDigits significant digits, as an integer
  std::int64_t significantDigits = 0;  // all digits from the first non-zero one, counted on past 19
  std::int64_t scale = 0;              // the exponent less the digits after the separator
  const char* digitsStart = nullptr;   // the first digit (or separator)
  // Where the digits past the first kExactDigits significant ones stand:
  // from `rest` to `digitsEnd`, stepping over the separator, which lies
  // from `integerEnd` to `fractionStart`.
  const char* rest = nullptr;
  const char* integerEnd = nullptr;
  const char* fractionStart = nullptr;
  const char* digitsEnd = nullptr;
};

inline bool IsDigit(char c) { return static_cast<unsigned char>(c) - unsigned{'0'} <= 9; }

// Counts 64-bit: a text may be longer than 2^31.
[[gnu::always_inline]] inline std::int64_t ReadDigits(const char*& p, const char* end, ScannedAmount& s) {
  const char* const start = p;
  if (s.significantDigits == 0)
    while (p != end && *p == '0') ++p;  // leading zeros add nothing
  for (; p != end && s.significantDigits < kExactDigits && IsDigit(*p); ++p, ++s.significantDigits)
    s.leading = s.leading * 10 + static_cast<unsigned>(*p - '0');
  if (p != end && IsDigit(*p)) {
    if (!s.rest) s.rest = p;
    const char* const more = p;
    while (p != end && IsDigit(*p)) ++p;
    s.significantDigits += p - more;
  }
  return p - start;
}

[[gnu::always_inline]] inline ScannedAmount Scan(std::string_view text, std::string_view separator) {
  ScannedAmount s;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  if (p != end && (*p == '-' || *p == '+')) s.negative = *p++ == '-';
  s.digitsStart = p;
  const std::int64_t integerDigits = ReadDigits(p, end, s);
  s.integerEnd = s.fractionStart = p;
  std::int64_t fractionDigits = 0;
  const bool hasSeparator = text.substr(static_cast<std::size_t>(p - text.data())).starts_with(separator);
  if (hasSeparator) {
    p += separator.size();
    s.fractionStart = p;
    fractionDigits = ReadDigits(p, end, s);
  }
  if (integerDigits == 0 && !hasSeparator) return s;  // a separator alone reads as 0
  s.digitsEnd = p;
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

// The digits from `from` on added to `sum` as one integer, digit by digit
// in extended precision (times ten, rounded; plus the digit, rounded).
// Infinite once it overflows, whatever follows.
inline Extended Accumulate(const ScannedAmount& s, const char* from, Extended sum) {
  for (const char* p = from; p != s.digitsEnd; ++p) {
    if (p == s.integerEnd) {
      p = s.fractionStart;
      if (p == s.digitsEnd) break;
    }
    sum = sum * kPow10Small[1] + Extended::FromUint64(static_cast<unsigned>(*p - '0'));
    if (IsInf(sum)) break;
  }
  return sum;
}

// The integer of the digits: exact up to 19 significant digits, then
// continued in extended precision, rounding at each digit.
inline Extended IntegerOf(const ScannedAmount& s) {
  const Extended leading = Extended::FromUint64(s.leading);
  return s.significantDigits <= kExactDigits ? leading : Accumulate(s, s.rest, leading);
}

// The value of an accepted text; NaN where the integer or the scaling
// overflowed. Masked overflow leaves infinity behind, and infinity
// survives every later step, so a finite result means no overflow
// occurred; no step can produce an invalid operation (the factors are
// finite and non-zero).
inline Extended ValueOf(const ScannedAmount& s, Extended integer) {
  if (IsInf(integer)) return Extended::NaN();
  // Beyond +-kPow10OutOfRange the scaling's outcome no longer changes.
  const std::int64_t scale = s.scale < -kPow10OutOfRange  ? -kPow10OutOfRange
                             : s.scale > kPow10OutOfRange ? kPow10OutOfRange
                                                          : s.scale;
  const Extended value = ScaleByPow10(integer, static_cast<int>(scale));
  if (IsInf(value)) return Extended::NaN();
  return s.negative ? -value : value;
}

}  // namespace amount_reading
}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
