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

Extended Add(Extended a, Extended b) noexcept;
Extended Subtract(Extended a, Extended b) noexcept;
Extended Multiply(Extended a, Extended b) noexcept;
Extended Divide(Extended a, Extended b) noexcept;
// To an integer, ties to even (as the unit's frndint).
Extended RoundToInteger(Extended value) noexcept;
// The integer of a value that is one, within 0 .. 2^64 - 1.
std::uint64_t ToUint64(Extended integral) noexcept;

Extended Negate(Extended value) noexcept;
Extended Abs(Extended value) noexcept;
bool SignBit(Extended value) noexcept;
bool IsNaN(Extended value) noexcept;
bool IsInf(Extended value) noexcept;
// Ordered comparisons: false when either is a NaN; -0 equals +0.
bool Equal(Extended a, Extended b) noexcept;
bool Less(Extended a, Extended b) noexcept;

}  // namespace steuer::soft
