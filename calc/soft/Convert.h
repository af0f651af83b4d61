// SPDX-License-Identifier: MIT
#pragma once

// Conversions: from integers and doubles (exact), to doubles and to
// integers (rounded to nearest, ties to even).
#include <bit>
#include <cstdint>

#include "calc/ExtendedFormat.h"
#include "calc/Rounding.h"
#include "calc/soft/Fields.h"
#include "calc/soft/NaN.h"
#include "calc/soft/Round.h"

namespace steuer::soft {

inline Extended FromUint64(std::uint64_t value) noexcept {
  if (value == 0) return Zero(false);
  const int shift = std::countl_zero(value);
  return Pack(false, 63 - shift + extended_format::kBias, value << shift);
}

inline Extended FromDouble(double value) noexcept {
  namespace d = double_format;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool sign = (bits & d::kSignBit) != 0;
  const int biased = static_cast<int>(bits >> d::kFractionBits) & d::kMaxBiased;
  const std::uint64_t fraction = bits & d::kFractionMask;
  constexpr int kToTop = 63 - d::kFractionBits;  // a fraction's places up to the significand's top
  if (biased == d::kMaxBiased)
    return fraction == 0 ? Infinity(sign)
                         : Quieted(Pack(sign, extended_format::kMaxBiased,
                                        extended_format::kIntegerBit | (fraction << kToTop)));
  if (biased == 0) {
    if (fraction == 0) return Zero(sign);
    const int shift = std::countl_zero(fraction);  // fraction * 2^(kMinExponent - 52), normalised
    return Pack(sign, d::kMinExponent - d::kFractionBits + (63 - shift) + extended_format::kBias,
                fraction << shift);
  }
  return Pack(sign, biased - d::kBias + extended_format::kBias,
              extended_format::kIntegerBit | (fraction << kToTop));
}

namespace detail {
// A normal value whose exponent a normal double has too.
[[gnu::always_inline]] inline bool InNormalDoubleRange(Extended value) noexcept {
  const int exponent = BiasedOf(value) - extended_format::kBias;
  return IsNormal(value) && exponent >= double_format::kMinExponent &&
         exponent <= double_format::kMaxExponent;
}

// A normal double's bits from its exponent and its mantissa of kPrecision
// bits, the integer bit included, which adds the one that the biased
// exponent lacks.
[[gnu::always_inline]] inline double NormalDouble(std::uint64_t sign, int exponent,
                                                  std::uint64_t mantissa) noexcept {
  namespace d = double_format;
  const auto biasedLessOne = static_cast<std::uint64_t>(exponent + d::kBias - 1);
  return std::bit_cast<double>(sign | ((biasedLessOne << d::kFractionBits) + mantissa));
}

// A double's infinity with the sign bit `sign` (kSignBit or 0).
[[gnu::always_inline]] inline double DoubleInfinity(std::uint64_t sign) noexcept {
  return std::bit_cast<double>(sign | static_cast<std::uint64_t>(double_format::kMaxBiased)
                                          << double_format::kFractionBits);
}

// Rounds to the nearest double (ties to even), with the double's gradual
// underflow and overflow to infinity.
[[gnu::noinline]] inline double ToDoubleAnyValue(Extended value) noexcept {
  namespace d = double_format;
  const std::uint64_t sign = SignBit(value) ? d::kSignBit : 0;
  const std::uint64_t infinity = static_cast<std::uint64_t>(d::kMaxBiased) << d::kFractionBits;
  if (IsNaN(value))
    return std::bit_cast<double>(sign | infinity | d::kQuietBit |
                                 ((value.significand >> (63 - d::kFractionBits)) & d::kFractionMask));
  if (IsInf(value)) return DoubleInfinity(sign);
  if (IsZero(value)) return std::bit_cast<double>(sign);
  const Unpacked u = Unpack(value);
  const DoubleRounding r = RoundToDoublePrecision(u.exponent, u.significand);
  if (r.exponent < d::kMinExponent)
    return std::bit_cast<double>(sign | r.mantissa);  // 2^52 is the smallest normal
  if (r.exponent > d::kMaxExponent) return DoubleInfinity(sign);
  return NormalDouble(sign, r.exponent, r.mantissa);
}
}  // namespace detail

// The nearest double, as detail::ToDoubleAnyValue. The calculations'
// values all lie in a normal double's range, where rounding to the double
// is inline; the cases beyond it are out of line.
[[gnu::always_inline]] inline double ToDouble(Extended value) noexcept {
  namespace d = double_format;
  if (!detail::InNormalDoubleRange(value)) return detail::ToDoubleAnyValue(value);
  const std::uint64_t sign = SignBit(value) ? d::kSignBit : 0;
  const DoubleRounding r =
      RoundToDoublePrecision(BiasedOf(value) - extended_format::kBias, value.significand);
  if (r.exponent > d::kMaxExponent) return detail::DoubleInfinity(sign);
  return detail::NormalDouble(sign, r.exponent, r.mantissa);
}

// The double nearest to a value, as an extended value: the same as
// FromDouble(ToDouble(value)), without leaving the format where the value
// and its double are normal.
namespace detail {
// Zeros, subnormals, infinities, NaNs, values beyond a normal double's
// exponents. Out of line: the calculations never meet one.
[[gnu::noinline]] inline Extended RoundToDoubleAnyValue(Extended value) noexcept {
  return FromDouble(ToDoubleAnyValue(value));
}
}  // namespace detail

[[gnu::always_inline]] inline Extended RoundToDouble(Extended value) noexcept {
  namespace d = double_format;
  if (!detail::InNormalDoubleRange(value)) return detail::RoundToDoubleAnyValue(value);
  const DoubleRounding r =
      RoundToDoublePrecision(BiasedOf(value) - extended_format::kBias, value.significand);
  if (r.exponent > d::kMaxExponent) return Infinity(SignBit(value));
  return Pack(SignBit(value), r.exponent + extended_format::kBias, r.mantissa << (64 - d::kPrecision));
}

// To an integer, ties to even (as the unit's frndint).
inline Extended RoundToInteger(Extended value) noexcept {
  using namespace extended_format;
  if (IsNaN(value)) return Quieted(value);
  if (IsInf(value) || IsZero(value)) return value;
  const bool sign = SignBit(value);
  const int biased = BiasedOf(value);
  const int exponent = biased - kBias;
  if (biased == 0 || exponent < -1) return Zero(sign);  // below one half
  if (exponent >= 63) return value;
  if (exponent == -1)  // from one half up to one: one half is the tie, to even 0
    return value.significand == kIntegerBit ? Zero(sign) : Pack(sign, kBias, kIntegerBit);
  const int fractionBits = 63 - exponent;
  const std::uint64_t unit = 1ULL << fractionBits, fraction = value.significand & (unit - 1);
  std::uint64_t significand = value.significand - fraction;
  if (RoundsUp(fraction, unit >> 1, (significand & unit) != 0)) {
    significand += unit;
    if (significand == 0) return Pack(sign, biased + 1, kIntegerBit);
  }
  return Pack(sign, biased, significand);
}

// The integer of a value that is one, within 0 .. 2^64 - 1.
inline std::uint64_t ToUint64(Extended integral) noexcept {
  const int exponent = BiasedOf(integral) - extended_format::kBias;
  if (BiasedOf(integral) == 0 || exponent < 0) return 0;
  return integral.significand >> (63 - exponent);
}

namespace detail {
// The integer nearest to significand * 2^(exponent - 63), a normalised
// value below 2^63.
[[gnu::always_inline]] inline std::uint64_t NearestUint64Of(int exponent,
                                                            std::uint64_t significand) noexcept {
  if (exponent < -1) return 0;  // below one half
  if (exponent == -1)
    return significand > extended_format::kIntegerBit ? 1 : 0;  // one half is the tie, to even 0
  const int fractionBits = 63 - exponent;
  const std::uint64_t integer = significand >> fractionBits;
  const std::uint64_t fraction = significand & ((1ULL << fractionBits) - 1);
  return integer + (RoundsUp(fraction, 1ULL << (fractionBits - 1), (integer & 1) != 0) ? 1 : 0);
}
}  // namespace detail

// The integer nearest to a value within 0 .. 2^63 - 1, ties to even: the
// same as ToUint64(RoundToInteger(value)), in one step.
inline std::uint64_t NearestUint64(Extended value) noexcept {
  const int biased = BiasedOf(value);
  if (biased == 0) return 0;  // zero or subnormal: below one half
  return detail::NearestUint64Of(biased - extended_format::kBias, value.significand);
}

}  // namespace steuer::soft
