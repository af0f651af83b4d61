// SPDX-License-Identifier: MIT
#pragma once

// The x87 80-bit extended format in portable C++: 64-bit integer arithmetic
// only, so it gives the same bits on every CPU. The semantics are those of
// the x87 unit with 64-bit precision, rounding to nearest/even and every
// exception masked: correctly rounded results, gradual underflow into the
// format's subnormals, overflow to infinity, signed zeros, and the unit's
// own choice of NaN (the quieted NaN operand with the larger significand,
// or the "indefinite" -nan for invalid operations).
#include <cstdint>

#include "ExtendedFormat.h"

namespace steuer::soft {

struct Extended {
  std::uint64_t significand = 0;   // with the explicit integer bit (bit 63)
  std::uint16_t signExponent = 0;  // sign in bit 15, exponent biased by 16383

  bool operator==(const Extended&) const = default;  // the same bits
};

Extended FromUint64(std::uint64_t value) noexcept;
Extended FromDouble(double value) noexcept;
// Rounds to the nearest double (ties to even), with the double's gradual
// underflow and overflow to infinity.
double ToDouble(Extended value) noexcept;
// The double nearest to a value, as an extended value: the same as
// FromDouble(ToDouble(value)), without leaving the format.
Extended RoundToDouble(Extended value) noexcept;

Extended Add(Extended a, Extended b) noexcept;
Extended Subtract(Extended a, Extended b) noexcept;
Extended Multiply(Extended a, Extended b) noexcept;
Extended Divide(Extended a, Extended b) noexcept;
// To an integer, ties to even (as the unit's frndint).
Extended RoundToInteger(Extended value) noexcept;
// The integer of a value that is one, within 0 .. 2^64 - 1.
std::uint64_t ToUint64(Extended integral) noexcept;
// The integer nearest to a value within 0 .. 2^63 - 1, ties to even: the
// same as ToUint64(RoundToInteger(value)), in one step.
std::uint64_t NearestUint64(Extended value) noexcept;

// The small ones are inline: the calculations ask them at every step.
inline bool SignBit(Extended v) noexcept { return (v.signExponent & extended_format::kSignBit) != 0; }
inline Extended Negate(Extended v) noexcept {
  return {v.significand, static_cast<std::uint16_t>(v.signExponent ^ extended_format::kSignBit)};
}
inline Extended Abs(Extended v) noexcept {
  return {v.significand, static_cast<std::uint16_t>(v.signExponent & extended_format::kMaxBiased)};
}
inline bool IsNaN(Extended v) noexcept {
  return (v.signExponent & extended_format::kMaxBiased) == extended_format::kMaxBiased &&
         (v.significand << 1) != 0;
}
inline bool IsInf(Extended v) noexcept {
  return (v.signExponent & extended_format::kMaxBiased) == extended_format::kMaxBiased &&
         (v.significand << 1) == 0;
}

// Ordered comparisons: false when either is a NaN; -0 equals +0.
inline bool Equal(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return false;
  const bool bothZero = ((a.signExponent | b.signExponent) & extended_format::kMaxBiased) == 0 &&
                        (a.significand | b.significand) == 0;
  return bothZero || a == b;
}
inline bool Less(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b) || Equal(a, b)) return false;
  if (SignBit(a) != SignBit(b)) return SignBit(a);
  const auto magnitudeLess = [](Extended x, Extended y) {
    const int xBiased = x.signExponent & extended_format::kMaxBiased;
    const int yBiased = y.signExponent & extended_format::kMaxBiased;
    return xBiased != yBiased ? xBiased < yBiased : x.significand < y.significand;
  };
  return SignBit(a) ? magnitudeLess(b, a) : magnitudeLess(a, b);
}

}  // namespace steuer::soft
