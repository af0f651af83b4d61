// SPDX-License-Identifier: MIT
#pragma once

// The fields of the x87 80-bit extended format, for code that reads its
// bits: a 64-bit significand with an explicit integer bit (bit 63), and a
// 16-bit word with the sign in bit 15 and the exponent biased by 16383.
// A value is significand * 2^(exponent - 63).
#include <cstdint>

namespace steuer::extended_format {

inline constexpr int kBias = 16383;
inline constexpr int kMaxBiased = 0x7FFF;  // infinities and NaNs
inline constexpr std::uint16_t kSignBit = 0x8000;
// The exponent of the smallest normal value; subnormals (biased 0) share it.
inline constexpr int kMinExponent = 1 - kBias;
inline constexpr std::uint64_t kIntegerBit = 1ULL << 63;

}  // namespace steuer::extended_format
