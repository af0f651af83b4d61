// SPDX-License-Identifier: MIT
#pragma once

// Rounding to nearest with ties to even, the one rule every rounding of the
// calculations follows, in binary and in decimal.
#include <cstdint>

namespace steuer {

// Whether dropping a part worth `dropped` rounds what is kept up: when the
// part is more than half a unit of the last kept place, or exactly half and
// the kept part is odd. `half` is half that unit, in the units of `dropped`.
constexpr bool RoundsUp(std::uint64_t dropped, std::uint64_t half, bool keptIsOdd) {
  return dropped > half || (dropped == half && keptIsOdd);
}

}  // namespace steuer
