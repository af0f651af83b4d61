// SPDX-License-Identifier: MIT
// The calculations set their own x87 state and leave the caller's as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "common/ExtendedValues.h"

namespace steuer {
namespace {

using testing::Bits;
using testing::SameValue;
constexpr AmountFormat kComma{U','};

#ifdef STEUER_EXTENDED_X87
// Also when they fail: The foreign control word unmasks overflow and has a
// flag of its own set, so a flag leaking out of the calculation would trap
// (SIGFPE) at the next x87 instruction and a lost flag would show.
TEST(X87Scope, CallerControlWordAndFlagsAreRestored) {
  const std::uint16_t original = X87Scope::ControlWord();
  const std::uint16_t foreign = (0x037F & ~0x0008 & ~0x0300) | 0x0C00;  // overflow unmasked, 24 bits, to zero
  X87Scope::ClearFlags();  // earlier tests leave sticky flags that would trap once unmasked
  volatile long double tiny = 1e-4940L;
  volatile long double underflowed = tiny * tiny;  // raises underflow (masked) in the caller
  X87Scope::SetControlWord(foreign);
  const Extended parsed = ParseAmount("1234,56", kComma);
  const std::string formatted = FormatAmount(Extended(2.0L / 3.0L), kComma);
  const std::uint16_t afterSuccess = X87Scope::ControlWord();
  bool threw = false;
  try {
    ParseAmount("1E4999", kComma);  // overflows inside
  } catch (const EConvertError&) {
    threw = true;
  }
  const std::uint16_t afterFailure = X87Scope::ControlWord();
  const std::uint16_t flags = X87Scope::StatusWord() & 0x3F;
  volatile long double after = tiny + 1.0L;  // would trap on a leaked overflow flag
  X87Scope::ClearFlags();
  X87Scope::SetControlWord(original);

  EXPECT_TRUE(SameValue(Bits(0x9A51EB851EB851EC, 0x4009), parsed));  // 123456 / 100
  EXPECT_EQ("0,666666666666667", formatted);
  EXPECT_TRUE(threw);
  EXPECT_EQ(foreign, afterSuccess);
  EXPECT_EQ(foreign, afterFailure);
  EXPECT_EQ(0x02 | 0x10 | 0x20, flags);  // the caller's denormal, underflow, inexact; no overflow
  EXPECT_EQ(0.0L, underflowed);
  EXPECT_EQ(1.0L, after);
}

// A caller that masks every exception with a control word of its own keeps
// its flags, too.
TEST(X87Scope, MaskingCallerKeepsItsFlags) {
  const std::uint16_t original = X87Scope::ControlWord();
  X87Scope::ClearFlags();
  volatile long double one = 1.0L, zero = 0.0L;
  volatile long double infinite = one / zero;  // sets divide-by-zero (masked)
  X87Scope::SetControlWord(0x027F);            // all masked, 53-bit precision
  ParseAmount("1", kComma);
  const std::uint16_t flags = X87Scope::StatusWord() & 0x3F;
  X87Scope::ClearFlags();
  X87Scope::SetControlWord(original);
  EXPECT_EQ(0x04, flags & 0x04) << "divide-by-zero flag lost";
  EXPECT_TRUE(std::isinf(infinite));
}
#endif

}  // namespace
}  // namespace steuer
