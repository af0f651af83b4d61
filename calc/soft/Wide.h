// SPDX-License-Identifier: MIT
#pragma once

// 128-bit fractions and the integer primitives the operations are made of:
// the wide product, shifts that keep a sticky bit, normalisation.
#include <bit>
#include <cstdint>

#include "calc/ExtendedFormat.h"

namespace steuer::soft {

// A 128-bit fraction: the high word with a significand's bits, the low word
// with the bits below it. Below a rounding position only whether a bit is
// set far down counts, so shifts keep that in bit 0 (the sticky bit).
struct Wide {
  std::uint64_t high, low;
};

inline constexpr std::uint64_t kHalf = 1ULL << 63;  // of the low word: one half of the high word's last place

// 64 x 64 -> 128 bits in 32-bit halves, as 32-bit CPUs have no wider product.
[[gnu::always_inline]] inline Wide MultiplyFull(std::uint64_t a, std::uint64_t b) noexcept {
  const std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32, bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow,
                      highHigh = aHigh * bHigh;
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFF) + (highLow & 0xFFFFFFFF);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xFFFFFFFF)};
}

// Shifts right by `count` (any size); what falls off sets bit 0.
inline Wide ShiftRightSticky(Wide w, int count) noexcept {
  bool lost;
  if (count == 0) return w;
  if (count < 64) {
    lost = (w.low << (64 - count)) != 0;
    w = {w.high >> count, (w.high << (64 - count)) | (w.low >> count)};
  } else if (count < 128) {
    lost = w.low != 0 || (count > 64 && (w.high << (128 - count)) != 0);
    w = {0, count == 64 ? w.high : w.high >> (count - 64)};
  } else {
    lost = w.high != 0 || w.low != 0;
    w = {0, 0};
  }
  w.low |= lost ? 1 : 0;
  return w;
}

// Shifts a non-zero fraction left until bit 127 is set, lowering
// `exponent` by the places shifted.
[[gnu::always_inline]] inline Wide NormalizeLeft(Wide w, int& exponent) noexcept {
  const int places = w.high != 0 ? std::countl_zero(w.high) : 64 + std::countl_zero(w.low);
  exponent -= places;
  if (places >= 64) return {w.low << (places - 64), 0};
  if (places > 0) return {(w.high << places) | (w.low >> (64 - places)), w.low << places};
  return w;
}

}  // namespace steuer::soft
