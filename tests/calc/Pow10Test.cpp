// SPDX-License-Identifier: MIT
// Scaling by powers of ten beyond what the tables reach.
#include <gtest/gtest.h>

#include "calc/Pow10.h"
#include "common/ExtendedValues.h"

namespace steuer {
namespace {

using testing::Bits;
using testing::D;
using testing::SameValue;

TEST(ScaleByPow10, OutOfTableRange) {
  Extended::Scope scope;
  EXPECT_TRUE(IsInf(ScaleByPow10(D(0), 5120)));
  EXPECT_TRUE(SameValue(D(0), ScaleByPow10(D(-5), -5120)));
  EXPECT_TRUE(
      SameValue(Bits(0xC46052028A20979B, 0x7525), ScaleByPow10(D(1), 4096)));  // one exact table entry
}

}  // namespace
}  // namespace steuer
