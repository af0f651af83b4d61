// SPDX-License-Identifier: MIT
#pragma once

namespace steuer {

// x times ten to the power p, by at most three rounded multiplications
// (p > 0) or divisions (p < 0) with tabulated powers; |p| >= 5120 gives
// +infinity (p > 0) or +0 (p < 0) whatever x is. Call within an X87Scope.
long double ScaleByPow10(long double x, int p) noexcept;

// 10^5120 exceeds the extended range (about 1.19e4932) by far, so from it on
// the scaling's result is fixed without consulting the tables.
inline constexpr int kPow10OutOfRange = 5120;

// The tables, exposed so a test can prove every entry.
struct Pow10Tables {
  const long double* small;   // 10^0 .. 10^31
  const long double* medium;  // 10^(32 j), j = 0 .. 15
  const long double* large;   // 10^(512 k), k = 0 .. 9
};
Pow10Tables GetPow10Tables() noexcept;

}  // namespace steuer
