// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include "Extended.h"

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {

// x times ten to the power p, by at most three rounded multiplications
// (p > 0) or divisions (p < 0) with tabulated powers; |p| >= 5120 gives
// +infinity (p > 0) or +0 (p < 0) whatever x is. Call within an
// Extended::Scope.
Extended ScaleByPow10(Extended x, int p) noexcept;

// 10^5120 exceeds the extended range (about 1.19e4932) by far, so from it on
// the scaling's result is fixed without consulting the tables.
inline constexpr int kPow10OutOfRange = 5120;

#include "Pow10Tables.inc"

// The tables, exposed so a test can prove every entry. An exponent below
// kPow10OutOfRange = 32 * 16 * 10 is n % 32 + 32 * (n / 32 % 16) + 512 * (n / 512).
struct Pow10Tables {
  std::span<const Extended, 32> small;   // 10^0 .. 10^31
  std::span<const Extended, 16> medium;  // 10^(32 j), j = 0 .. 15
  std::span<const Extended, 10> large;   // 10^(512 k), k = 0 .. 9
};
static_assert(32 * 16 * 10 == kPow10OutOfRange);
Pow10Tables GetPow10Tables() noexcept;

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
