// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <span>

#include "Extended.h"

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {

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

// x times ten to the power p, by at most three rounded multiplications
// (p > 0) or divisions (p < 0) with tabulated powers; |p| >= 5120 gives
// +infinity (p > 0) or +0 (p < 0) whatever x is. Call within an
// Extended::Scope. Inline: a typical text or value takes one factor, and a
// call would cost about as much as the factor.
inline Extended ScaleByPow10(Extended x, int p) noexcept {
  const int n = std::abs(p);
  if (n < std::ssize(kPow10Small)) {  // the usual case: one factor at most
    if (n == 0) return x;
    return p > 0 ? x * kPow10Small[n] : x / kPow10Small[n];
  }
  if (n >= kPow10OutOfRange) return p > 0 ? Extended::Infinity() : Extended();
  // Multiplying by 10^0 would change nothing, so such factors are skipped.
  const std::span<const Extended> factors[] = {kPow10Small, kPow10Medium, kPow10Large};
  const int indices[] = {n % 32, (n / 32) % 16, n / 512};
  for (int i = 0; i < 3; ++i) {
    if (indices[i] == 0) continue;
    const Extended factor = factors[i][indices[i]];
    x = p > 0 ? x * factor : x / factor;
  }
  return x;
}

// ScaleByPow10(x, p).NearestUint64() for a result below 2^63: the usual
// single factor in one step.
inline std::uint64_t NearestUint64OfScaled(Extended x, int p) noexcept {
  if (p > 0 && p < std::ssize(kPow10Small)) return NearestUint64OfProduct(x, kPow10Small[p]);
  return ScaleByPow10(x, p).NearestUint64();
}

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
