// SPDX-License-Identifier: MIT
#pragma once

// What the x87 unit answers where an operand is a NaN or the operation is
// invalid: all of its NaN rules, in one place.
#include "calc/soft/Fields.h"

namespace steuer::soft {

inline constexpr std::uint64_t kQuietBit = 1ULL << 62;

// The unit's "indefinite" answer to an invalid operation such as inf - inf.
inline Extended Indefinite() noexcept {
  return Pack(true, extended_format::kMaxBiased, extended_format::kIntegerBit | kQuietBit);
}
inline bool IsSignalling(Extended v) noexcept { return IsNaN(v) && (v.significand & kQuietBit) == 0; }
inline Extended Quieted(Extended v) noexcept { return {v.significand | kQuietBit, v.signExponent}; }

// What an operation with a NaN operand gives: a quiet NaN operand before a
// signalling one, else the one with the larger significand, quieted.
Extended PropagateNaN(Extended a, Extended b) noexcept;

}  // namespace steuer::soft
