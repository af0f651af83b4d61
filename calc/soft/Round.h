// SPDX-License-Identifier: MIT
#pragma once

// The one rounding-and-packing step every operation ends in, and the
// rounding to a double's precision both conversions to double end in.
#include <algorithm>
#include <cstdint>

#include "calc/ExtendedFormat.h"
#include "calc/Rounding.h"
#include "calc/soft/Fields.h"
#include "calc/soft/Wide.h"

namespace steuer::soft {

// A result below the format's smallest normal exponent: shifted into a
// subnormal's place, then rounded; rounding up may make it the smallest
// normal value. Out of line: the calculations never meet one.
[[gnu::noinline]] inline Extended RoundAndPackTiny(bool sign, int exponent, Wide w) noexcept {
  using namespace extended_format;
  w = ShiftRightSticky(w, std::min(kMinExponent - exponent, 200));
  std::uint64_t significand = w.high;  // below 2^63, so rounding up cannot carry out of it
  if (RoundsUp(w.low, kHalf, (significand & 1) != 0)) ++significand;
  return Pack(sign, (significand & kIntegerBit) != 0 ? 1 : 0, significand);
}

// The significand of (w.high + w.low / 2^64) * 2^(exponent - 63), w.high
// normalised, rounded to nearest, ties to even; a carry out of it makes
// the next power of two, one place up.
[[gnu::always_inline]] inline std::uint64_t RoundSignificand(Wide w, int& exponent) noexcept {
  std::uint64_t significand = w.high;
  if (RoundsUp(w.low, kHalf, (significand & 1) != 0) && ++significand == 0) {
    significand = extended_format::kIntegerBit;
    ++exponent;
  }
  return significand;
}

// Rounds (w.high + w.low / 2^64) * 2^(exponent - 63), w.high normalised, to
// the format: to nearest, ties to even, gradual underflow, overflow to
// infinity.
[[gnu::always_inline]] inline Extended RoundAndPack(bool sign, int exponent, Wide w) noexcept {
  using namespace extended_format;
  if (exponent < kMinExponent) return RoundAndPackTiny(sign, exponent, w);
  const std::uint64_t significand = RoundSignificand(w, exponent);
  const int biased = exponent + kBias;
  if (biased >= kMaxBiased) return Infinity(sign);
  return Pack(sign, biased, significand);
}

// A value significand * 2^(exponent - 63), normalised, rounded to a
// double's precision: 53 bits, fewer below the double's smallest normal
// exponent. The double is mantissa * 2^(exponent - 52), where a mantissa
// below 2^52 is a subnormal's (the exponent then stands below the normal
// range) and one of 2^52 or more a normal one's.
struct DoubleRounding {
  std::uint64_t mantissa;
  int exponent;
};

// Ends rounding to a double's precision: the kept bits rounded up where the
// dropped ones (`dropped`, at the top of its word) say so.
[[gnu::always_inline]] inline DoubleRounding RoundDoubleMantissa(std::uint64_t mantissa,
                                                                 std::uint64_t dropped,
                                                                 int exponent) noexcept {
  if (RoundsUp(dropped, kHalf, (mantissa & 1) != 0)) ++mantissa;
  if (mantissa == 1ULL << double_format::kPrecision) {  // carried into the next power of two
    mantissa >>= 1;
    ++exponent;
  }
  return {mantissa, exponent};
}

// Below the double's smallest normal exponent fewer bits are kept. Out of
// line: the calculations never meet one.
[[gnu::noinline]] inline DoubleRounding RoundToDoublePrecisionTiny(int exponent,
                                                                   std::uint64_t significand) noexcept {
  using namespace double_format;
  // Beyond 100 more places nothing is left to round either way.
  const Wide w =
      ShiftRightSticky({significand, 0}, (64 - kPrecision) + std::min(kMinExponent - exponent, 100));
  return RoundDoubleMantissa(w.high, w.low, exponent);
}

[[gnu::always_inline]] inline DoubleRounding RoundToDoublePrecision(int exponent,
                                                                    std::uint64_t significand) noexcept {
  using namespace double_format;
  if (exponent < kMinExponent) return RoundToDoublePrecisionTiny(exponent, significand);
  return RoundDoubleMantissa(significand >> (64 - kPrecision), significand << kPrecision, exponent);
}

}  // namespace steuer::soft
