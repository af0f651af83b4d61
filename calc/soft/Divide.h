// SPDX-License-Identifier: MIT
#pragma once

// Division: the short path for the calculations' normal operands, and the
// general path for every other case. Both form the quotient of the
// significands with a rounding bit and a sticky bit, and round it once.
#include "calc/soft/Fields.h"
#include "calc/soft/NaN.h"
#include "calc/soft/Round.h"
#include "calc/soft/Wide.h"

namespace steuer::soft {
namespace detail {

// floor(a * 2^64 / d) and its remainder, for a < d and d normalised (bit
// 63 set): Knuth's algorithm D on 32-bit digits, two quotient digits, each
// estimated by the machine's 64-by-32 division from the divisor's leading
// digit and corrected at most twice.
struct Division {
  std::uint64_t quotient, remainder;
};
[[gnu::always_inline]] inline Division DivideWide(std::uint64_t a, std::uint64_t d) noexcept {
  constexpr std::uint64_t kDigit = 1ULL << 32;
  const std::uint64_t dHigh = d >> 32, dLow = d & (kDigit - 1);
  // One quotient digit of (top * 2^32 + next) / d, top < d.
  const auto digit = [&](std::uint64_t top, std::uint64_t next, std::uint64_t& rest) {
    std::uint64_t q = top / dHigh, r = top % dHigh;
    while (q >= kDigit || q * dLow > ((r << 32) | next)) {
      --q;
      r += dHigh;
      if (r >= kDigit) break;
    }
    rest = (top << 32) + next - q * d;  // below d, so exact modulo 2^64
    return q;
  };
  std::uint64_t middle, remainder;
  const std::uint64_t high = digit(a, 0, middle);
  const std::uint64_t low = digit(middle, 0, remainder);
  return {(high << 32) | low, remainder};
}

// The quotient of two normalised significands x / y in [1/2, 2): its 64
// bits, then below them the rounding bit and, in bit 0, whether any bit
// further down is set. `exponent` is lowered by one for a quotient below 1.
[[gnu::always_inline]] inline Wide QuotientOfSignificands(std::uint64_t x, std::uint64_t y,
                                                          int& exponent) noexcept {
  if (x >= y) {  // x / y = 1 + (x - y) / y
    const Division d = DivideWide(x - y, y);
    return {extended_format::kIntegerBit | (d.quotient >> 1),
            ((d.quotient & 1) != 0 ? kHalf : 0) | (d.remainder != 0 ? 1 : 0)};
  }
  // x / y = (x * 2^64 / y) / 2^64, at least 1/2
  const Division d = DivideWide(x, y);
  --exponent;
  const bool half = d.remainder >= y - d.remainder;  // twice the remainder reaches y
  const bool sticky = half ? d.remainder != y - d.remainder : d.remainder != 0;
  return {d.quotient, (half ? kHalf : 0) | (sticky ? 1 : 0)};
}

[[gnu::noinline]] inline Extended DivideAnyOperands(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const bool sign = SignBit(a) != SignBit(b);
  if (IsInf(a)) return IsInf(b) ? Indefinite() : Infinity(sign);
  if (IsInf(b)) return Zero(sign);
  if (IsZero(b)) return IsZero(a) ? Indefinite() : Infinity(sign);
  if (IsZero(a)) return Zero(sign);
  const Unpacked x = Unpack(a), y = Unpack(b);
  int exponent = x.exponent - y.exponent;
  const Wide quotient = QuotientOfSignificands(x.significand, y.significand, exponent);
  return RoundAndPack(sign, exponent, quotient);
}

}  // namespace detail

inline Extended Divide(Extended a, Extended b) noexcept {
  if (!IsNormal(a) || !IsNormal(b)) return detail::DivideAnyOperands(a, b);
  int exponent = BiasedOf(a) - BiasedOf(b);
  const Wide quotient = detail::QuotientOfSignificands(a.significand, b.significand, exponent);
  return RoundAndPack(SignBit(a) != SignBit(b), exponent, quotient);
}

}  // namespace steuer::soft
