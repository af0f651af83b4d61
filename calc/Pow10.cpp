// SPDX-License-Identifier: MIT
#include "Pow10.h"

#include <cstdlib>
#include <iterator>

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {
namespace {

#include "Pow10Tables.inc"

static_assert(std::size(kPow10Small) == 32 && std::size(kPow10Medium) == 16 && std::size(kPow10Large) == 10);

}  // namespace

Extended ScaleByPow10(Extended x, int p) noexcept {
  const int n = std::abs(p);
  if (n >= kPow10OutOfRange) return p > 0 ? Extended::Infinity() : Extended();
  // Multiplying by 10^0 would change nothing, so such factors are skipped.
  const int indices[] = {n % 32, (n / 32) % 16, n / 512};
  const Extended* tables[] = {kPow10Small, kPow10Medium, kPow10Large};
  for (int i = 0; i < 3; ++i) {
    if (indices[i] == 0) continue;
    const Extended factor = tables[i][indices[i]];
    x = p > 0 ? x * factor : x / factor;
  }
  return x;
}

Pow10Tables GetPow10Tables() noexcept { return {kPow10Small, kPow10Medium, kPow10Large}; }

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
