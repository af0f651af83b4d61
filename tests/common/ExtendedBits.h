// SPDX-License-Identifier: MIT
#pragma once

// The raw bits of extended values, for the tests and fuzz targets of either
// back end: as text in failure reports, and made into valid encodings.
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/ExtendedFormat.h"

namespace steuer::testing {

// "ssss:mmmmmmmmmmmmmmmm": the sign-and-exponent word, then the significand.
inline std::string BitsText(std::uint16_t signExponent, std::uint64_t significand) {
  char text[24];
  std::snprintf(text, sizeof text, "%04x:%016llx", signExponent,
                static_cast<unsigned long long>(significand));
  return text;
}

// The significand with its integer bit set exactly when the exponent is not
// zero: the x87 unit rejects other encodings as invalid operands.
inline std::uint64_t WithValidIntegerBit(std::uint64_t significand, std::uint16_t signExponent) {
  constexpr std::uint64_t kIntegerBit = 1ULL << 63;
  return (signExponent & extended_format::kMaxBiased) != 0 ? significand | kIntegerBit
                                                           : significand & ~kIntegerBit;
}

}  // namespace steuer::testing
