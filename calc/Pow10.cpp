// SPDX-License-Identifier: MIT
#include "Pow10.h"

#include <cstdlib>
#include <iterator>
#include <limits>

namespace steuer {
namespace {
#include "Pow10Tables.inc"

static_assert(std::size(kPow10Small) == 32 && std::size(kPow10Medium) == 16 && std::size(kPow10Large) == 10);

}  // namespace

long double ScaleByPow10(long double x, int p) noexcept {
  const int n = std::abs(p);
  if (n >= kPow10OutOfRange) return p > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
  // Multiplying by 10^0 would change nothing, so such factors are skipped.
  const int indices[] = {n % 32, (n / 32) % 16, n / 512};
  const long double* tables[] = {kPow10Small, kPow10Medium, kPow10Large};
  for (int i = 0; i < 3; ++i) {
    if (indices[i] == 0) continue;
    const long double factor = tables[i][indices[i]];
    x = p > 0 ? x * factor : x / factor;
  }
  return x;
}

Pow10Tables GetPow10Tables() noexcept { return {kPow10Small, kPow10Medium, kPow10Large}; }

}  // namespace steuer
