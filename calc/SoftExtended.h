// SPDX-License-Identifier: MIT
#pragma once

// The x87 80-bit extended format in portable C++: 64-bit integer arithmetic
// only, so it gives the same bits on every CPU. The semantics are those of
// the x87 unit with 64-bit precision, rounding to nearest/even and every
// exception masked: correctly rounded results, gradual underflow into the
// format's subnormals, overflow to infinity, signed zeros, and the unit's
// own choice of NaN (the quieted NaN operand with the larger significand,
// or the "indefinite" -nan for invalid operations).
#include <bit>
#include <cstdint>
#include <utility>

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
inline Extended RoundToDouble(Extended value) noexcept;

inline Extended Add(Extended a, Extended b) noexcept;
inline Extended Subtract(Extended a, Extended b) noexcept;
inline Extended Multiply(Extended a, Extended b) noexcept;
inline Extended Divide(Extended a, Extended b) noexcept;
// To an integer, ties to even (as the unit's frndint).
Extended RoundToInteger(Extended value) noexcept;
// The integer of a value that is one, within 0 .. 2^64 - 1.
std::uint64_t ToUint64(Extended integral) noexcept;
// The integer nearest to a value within 0 .. 2^63 - 1, ties to even: the
// same as ToUint64(RoundToInteger(value)), in one step.
inline std::uint64_t NearestUint64(Extended value) noexcept;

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

// The calculations' own operands are normal and so are their results. For
// them the operations are inline and short; every other case (zeros,
// subnormals, infinities, NaNs, underflow, overflow, operands far apart)
// takes the general out-of-line path.
namespace detail {

inline constexpr std::uint64_t kHalf = 1ULL << 63;  // of the bits below a rounding position

// A 128-bit fraction: high word with the significand's bits, low word with
// the bits below it.
struct Wide {
  std::uint64_t high, low;
};

// 64 x 64 -> 128 bits in 32-bit halves, as 32-bit CPUs have no wider product.
inline Wide MultiplyFull(std::uint64_t a, std::uint64_t b) noexcept {
  const std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32, bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow,
                      highHigh = aHigh * bHigh;
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFF) + (highLow & 0xFFFFFFFF);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xFFFFFFFF)};
}

// The product of two normalised significands, normalised, as a 128-bit
// fraction; `exponent` is lowered by one where it had to be shifted.
inline Wide ProductOfSignificands(std::uint64_t a, std::uint64_t b, int& exponent) noexcept {
  const Wide product = MultiplyFull(a, b);
  if ((product.high & extended_format::kIntegerBit) != 0) return product;
  --exponent;  // below 2^127: one place left
  return {(product.high << 1) | (product.low >> 63), product.low << 1};
}

// floor(a * 2^64 / d) and its remainder, for a < d and d normalised (bit
// 63 set): Knuth's algorithm D on 32-bit digits, two quotient digits, each
// estimated by the machine's 64-by-32 division from the divisor's leading
// digit and corrected at most twice.
struct Division {
  std::uint64_t quotient, remainder;
};
inline Division DivideWide(std::uint64_t a, std::uint64_t d) noexcept {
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
inline Wide QuotientOfSignificands(std::uint64_t x, std::uint64_t y, int& exponent) noexcept {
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

inline int BiasedOf(Extended v) noexcept { return v.signExponent & extended_format::kMaxBiased; }

// Neither zero, subnormal, unnormal, infinite nor NaN.
inline bool IsNormal(Extended v) noexcept {
  return (v.significand & extended_format::kIntegerBit) != 0 && BiasedOf(v) != 0 &&
         BiasedOf(v) != extended_format::kMaxBiased;
}

// Rounds significand + low / 2^64 to nearest, ties to even, at biased > 0
// (a subnormal's significand, below 2^63, cannot carry out of it). False
// when the result overflows.
inline bool RoundNormal(std::uint64_t& significand, int& biased, std::uint64_t low) noexcept {
  if (low > kHalf || (low == kHalf && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = extended_format::kIntegerBit;
      ++biased;
    }
  }
  return biased < extended_format::kMaxBiased;
}

inline Extended Pack(std::uint16_t sign, int biased, std::uint64_t significand) noexcept {
  return {significand, static_cast<std::uint16_t>(sign | biased)};
}

// The general paths.
Extended AddAnyOperands(Extended a, Extended b) noexcept;
Extended MultiplyAnyOperands(Extended a, Extended b) noexcept;
Extended DivideAnyOperands(Extended a, Extended b) noexcept;
// What an operation with a NaN operand gives.
Extended NaNResult(Extended a, Extended b) noexcept;

}  // namespace detail

inline Extended Add(Extended a, Extended b) noexcept {
  using namespace extended_format;
  if (!detail::IsNormal(a) || !detail::IsNormal(b)) return detail::AddAnyOperands(a, b);
  const int biasedA = detail::BiasedOf(a), biasedB = detail::BiasedOf(b);
  if (biasedA < biasedB || (biasedA == biasedB && a.significand < b.significand)) std::swap(a, b);
  int biased = detail::BiasedOf(a);
  const int shift = biased - detail::BiasedOf(b);
  if (shift >= 64) return detail::AddAnyOperands(a, b);
  // b aligned with a, exactly, in 128 bits.
  const std::uint64_t otherHigh = b.significand >> shift;
  const std::uint64_t otherLow = shift == 0 ? 0 : b.significand << (64 - shift);
  std::uint64_t high, low;
  if (((a.signExponent ^ b.signExponent) & kSignBit) == 0) {
    high = a.significand + otherHigh;
    low = otherLow;
    if (high < a.significand) {  // carried out: one place right, exactly (low's last bit is 0)
      low = (low >> 1) | (high << 63);
      high = (high >> 1) | kIntegerBit;
      ++biased;
    }
  } else {
    low = 0 - otherLow;
    high = a.significand - otherHigh - (otherLow != 0 ? 1 : 0);
    if (high == 0 && low == 0) return {};  // exact cancellation is +0
    const int places = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(low);
    if (places >= 64) {
      high = low << (places - 64);
      low = 0;
    } else if (places > 0) {
      high = (high << places) | (low >> (64 - places));
      low <<= places;
    }
    biased -= places;
    if (biased <= 0) return detail::AddAnyOperands(a, b);  // a subnormal difference
  }
  if (!detail::RoundNormal(high, biased, low)) return detail::AddAnyOperands(a, b);
  return detail::Pack(a.signExponent & kSignBit, biased, high);
}

inline Extended Subtract(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return detail::NaNResult(a, b);  // before b's sign changes
  return Add(a, Negate(b));
}

inline Extended Multiply(Extended a, Extended b) noexcept {
  using namespace extended_format;
  if (!detail::IsNormal(a) || !detail::IsNormal(b)) return detail::MultiplyAnyOperands(a, b);
  int biased = detail::BiasedOf(a) + detail::BiasedOf(b) - kBias + 1;
  detail::Wide product = detail::ProductOfSignificands(a.significand, b.significand, biased);
  if (biased <= 0) return detail::MultiplyAnyOperands(a, b);  // rounds as a subnormal
  if (!detail::RoundNormal(product.high, biased, product.low)) return detail::MultiplyAnyOperands(a, b);
  return detail::Pack((a.signExponent ^ b.signExponent) & kSignBit, biased, product.high);
}

inline Extended Divide(Extended a, Extended b) noexcept {
  using namespace extended_format;
  if (!detail::IsNormal(a) || !detail::IsNormal(b)) return detail::DivideAnyOperands(a, b);
  int biased = detail::BiasedOf(a) - detail::BiasedOf(b) + kBias;
  detail::Wide quotient = detail::QuotientOfSignificands(a.significand, b.significand, biased);
  if (biased <= 0) return detail::DivideAnyOperands(a, b);  // rounds as a subnormal
  if (!detail::RoundNormal(quotient.high, biased, quotient.low)) return detail::DivideAnyOperands(a, b);
  return detail::Pack((a.signExponent ^ b.signExponent) & kSignBit, biased, quotient.high);
}

inline Extended RoundToDouble(Extended value) noexcept {
  using namespace extended_format;
  constexpr int kDroppedBits = 64 - 53;
  constexpr std::uint64_t kUnit = 1ULL << kDroppedBits, kDoubleHalf = kUnit >> 1;
  const int exponent = detail::BiasedOf(value) - kBias;
  // Normal values whose double is normal too; the rest take the long way.
  if ((value.significand & kIntegerBit) == 0 || exponent < -1022 || exponent > 1023)
    return FromDouble(ToDouble(value));
  const std::uint64_t dropped = value.significand & (kUnit - 1);
  std::uint64_t kept = value.significand - dropped;
  if (dropped > kDoubleHalf || (dropped == kDoubleHalf && (kept & kUnit) != 0)) {
    kept += kUnit;
    if (kept == 0) return FromDouble(ToDouble(value));  // carried out of the significand
  }
  return {kept, value.signExponent};
}

inline std::uint64_t NearestUint64(Extended value) noexcept {
  using namespace extended_format;
  const int biased = value.signExponent & kMaxBiased, exponent = biased - kBias;
  if (biased == 0 || exponent < -1) return 0;                          // below one half
  if (exponent == -1) return value.significand > kIntegerBit ? 1 : 0;  // one half is the tie, to even 0
  const int fractionBits = 63 - exponent;
  const std::uint64_t integer = value.significand >> fractionBits;
  const std::uint64_t fraction = value.significand & ((1ULL << fractionBits) - 1),
                      half = 1ULL << (fractionBits - 1);
  return integer + (fraction > half || (fraction == half && (integer & 1) != 0) ? 1 : 0);
}

}  // namespace steuer::soft
