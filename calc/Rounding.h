// SPDX-License-Identifier: MIT
#pragma once

// Rounding to nearest with ties to even, the rule of every binary rounding
// of the calculations (extended and double results, conversions to
// integers) and of the first decimal rounding in writing amounts (18
// digits). The second decimal rounding of writing, to 15 digits, is not
// this rule: there a 16th digit of 5 or more always rounds up, ties
// included (AmountWriting.h).
#include <cstdint>

namespace steuer {

// Whether dropping a part worth `dropped` rounds what is kept up: when the
// part is more than half a unit of the last kept place, or exactly half and
// the kept part is odd. `half` is half that unit, in the units of `dropped`.
constexpr bool RoundsUp(std::uint64_t dropped, std::uint64_t half, bool keptIsOdd) {
  return dropped > half || (dropped == half && keptIsOdd);
}

}  // namespace steuer
