// SPDX-License-Identifier: MIT
#include "Pow10.h"

#include <cstdlib>

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {
Extended ScaleByPow10(Extended x, int p) noexcept {
  const int n = std::abs(p);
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

// The spans' fixed extents check the tables' sizes.
Pow10Tables GetPow10Tables() noexcept { return {kPow10Small, kPow10Medium, kPow10Large}; }

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
