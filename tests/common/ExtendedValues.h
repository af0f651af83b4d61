// SPDX-License-Identifier: MIT
#pragma once

// Expected values for the calculations' tests, written without long double
// (another format off x86) and without the arithmetic under test: the
// format's bits or a double, and a comparison of the very bits.
#include <gtest/gtest.h>

#include <cstdint>

#include "calc/Extended.h"
#include "common/ExtendedBits.h"

namespace steuer::testing {

inline Extended Bits(std::uint64_t significand, std::uint16_t signExponent) {
  return Extended::FromBits(significand, signExponent);
}
inline Extended D(double value) { return Extended::FromDouble(value); }
inline std::string BitsText(Extended v) { return BitsText(v.SignExponent(), v.Significand()); }

// Same bits, so that -0 differs from 0.
inline ::testing::AssertionResult SameValue(Extended expected, Extended actual) {
  if (expected.Significand() == actual.Significand() && expected.SignExponent() == actual.SignExponent())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << BitsText(expected) << ", got " << BitsText(actual);
}

}  // namespace steuer::testing
