// SPDX-License-Identifier: MIT
#pragma once

// The fields of the x87 80-bit extended format, for code that reads its
// bits: a 64-bit significand with an explicit integer bit (bit 63), and a
// 16-bit word with the sign in bit 15 and the exponent biased by 16383.
// A value is significand * 2^(exponent - 63). Below, those of the IEEE
// double it is stored as.
#include <bit>
#include <cstdint>

namespace steuer::extended_format {

inline constexpr int kBias = 16383;
inline constexpr int kMaxBiased = 0x7FFF;  // infinities and NaNs
inline constexpr std::uint16_t kSignBit = 0x8000;
// The exponent of the smallest normal value; subnormals (biased 0) share it.
inline constexpr int kMinExponent = 1 - kBias;
inline constexpr std::uint64_t kIntegerBit = 1ULL << 63;

// The power of two of a finite non-zero value's leading bit, whatever its
// sign: 2^e <= |value| < 2^(e + 1), subnormals included.
constexpr int LeadingBitExponent(std::uint16_t signExponent, std::uint64_t significand) {
  const int biased = signExponent & kMaxBiased;
  return (biased == 0 ? kMinExponent : biased - kBias) - std::countl_zero(significand);
}

}  // namespace steuer::extended_format

// The IEEE double: sign in bit 63, the exponent biased by 1023 in the 11
// bits below, a 52-bit fraction with an implicit integer bit. A normal
// value is (2^52 + fraction) * 2^(exponent - 52); biased 0 holds the
// subnormals, fraction * 2^(kMinExponent - 52).
namespace steuer::double_format {

inline constexpr int kBias = 1023;
inline constexpr int kFractionBits = 52;
inline constexpr int kMaxBiased = 0x7FF;  // infinities and NaNs
inline constexpr std::uint64_t kSignBit = 1ULL << 63;
inline constexpr std::uint64_t kFractionMask = (1ULL << kFractionBits) - 1;
inline constexpr std::uint64_t kQuietBit = 1ULL << (kFractionBits - 1);
inline constexpr int kMinExponent = 1 - kBias;  // the smallest normal value's
inline constexpr int kMaxExponent = kBias;
inline constexpr int kPrecision = kFractionBits + 1;  // significant bits of a normal value

}  // namespace steuer::double_format
