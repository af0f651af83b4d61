// SPDX-License-Identifier: MIT
#include "NaN.h"

namespace steuer::soft {

// Chooses which NaN an operation returns; at least one operand must be one, or a plain a would
// come back through Quieted.
Extended PropagateNaN(Extended a, Extended b) noexcept {
  if (!IsNaN(b)) return Quieted(a);
  if (!IsNaN(a)) return Quieted(b);
  // The operand returned here is already quiet, so it needs no Quieted.
  if (IsSignalling(a) != IsSignalling(b)) return IsSignalling(a) ? b : a;
  const std::uint64_t sa = a.significand | kQuietBit, sb = b.significand | kQuietBit;
  if (sa != sb) return Quieted(sa > sb ? a : b);
  return Quieted(SignBit(a) ? b : a);  // equal significands: the positive one
}

}  // namespace steuer::soft
