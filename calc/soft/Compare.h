// SPDX-License-Identifier: MIT
#pragma once

// Ordered comparisons: false when either is a NaN; -0 equals +0.
#include "calc/soft/Fields.h"

namespace steuer::soft {

inline bool Equal(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return false;
  return (IsZero(a) && IsZero(b)) || a == b;
}

inline bool Less(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b) || Equal(a, b)) return false;
  if (SignBit(a) != SignBit(b)) return SignBit(a);
  return SignBit(a) ? MagnitudeLess(b, a) : MagnitudeLess(a, b);
}

}  // namespace steuer::soft
