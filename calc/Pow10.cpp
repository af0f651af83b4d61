#include "Pow10.h"

#include <cstdlib>
#include <iterator>
#include <limits>

namespace steuer {
namespace {
#include "Pow10Tables.inc"

static_assert(std::size(kPow10Small) == 32 && std::size(kPow10Medium) == 16 && std::size(kPow10Large) == 10);

// 10^5120 exceeds the extended range (about 1.19e4932) by far, so beyond it
// the result is fixed without consulting the tables.
constexpr int kOutOfRange = 5120;
}  // namespace

long double ScaleByPow10(long double x, int p) noexcept {
  const int n = std::abs(p);
  if (n >= kOutOfRange) return p > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
  const long double factors[] = {kPow10Small[n % 32], kPow10Medium[(n / 32) % 16], kPow10Large[n / 512]};
  const bool applies[] = {true, (n / 32) % 16 != 0, n / 512 != 0};
  for (int i = 0; i < 3; ++i) {
    if (!applies[i]) continue;
    x = p > 0 ? x * factors[i] : x / factors[i];
  }
  return x;
}

Pow10Tables GetPow10Tables() noexcept { return {kPow10Small, kPow10Medium, kPow10Large}; }

}  // namespace steuer
