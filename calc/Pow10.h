// SPDX-License-Identifier: MIT
#pragma once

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

// The tables, exposed so a test can prove every entry.
struct Pow10Tables {
  const Extended* small;   // 10^0 .. 10^31
  const Extended* medium;  // 10^(32 j), j = 0 .. 15
  const Extended* large;   // 10^(512 k), k = 0 .. 9
};
Pow10Tables GetPow10Tables() noexcept;

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
