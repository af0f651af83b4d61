// SPDX-License-Identifier: MIT
#pragma once

// Moves extended values between the portable form and the x87 unit's own
// long double (x86 only), bit for bit.
#include <cstdint>
#include <cstring>

#include "calc/SoftExtended.h"

namespace steuer::soft {

inline long double ToHardware(Extended v) {
  long double x = 0;
  std::memcpy(&x, &v.significand, 8);
  const auto signExponent = static_cast<std::uint16_t>(v.signExponent);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &signExponent, 2);
  return x;
}

inline Extended FromHardware(long double x) {
  Extended v;
  std::memcpy(&v.significand, &x, 8);
  std::uint16_t signExponent;
  std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  v.signExponent = signExponent;
  return v;
}

}  // namespace steuer::soft
