// SPDX-License-Identifier: MIT
// libFuzzer target: the portable extended arithmetic against the x87 unit
// on arbitrary operand bytes. Byte 0 picks the operation, bytes 1-10 and
// 11-20 are the operands (made valid encodings).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/SoftExtended.h"
#include "calc/X87.h"
#include "common/ExtendedBits.h"
#include "common/HardwareBits.h"

namespace {

using steuer::soft::Extended;
using steuer::soft::FromHardware;
using steuer::soft::ToHardware;

// The ten bytes lie as the x87 unit stores them: eight of significand, then two of sign and
// exponent. memcpy is used because fuzz input has no alignment. The integer bit is fitted last,
// since it depends on the exponent just read.
Extended Operand(const std::uint8_t* bytes) {
  Extended v;
  std::memcpy(&v.significand, bytes, 8);
  std::uint16_t signExponent;
  std::memcpy(&signExponent, bytes + 8, 2);
  v.signExponent = signExponent;
  v.significand = steuer::testing::WithValidIntegerBit(v.significand, signExponent);
  return v;
}

// Aborting is what makes libFuzzer keep the input. Both operands are printed even for the
// operations that take one.
void Expect(bool same, const char* operation, Extended a, Extended b) {
  if (same) return;
  using steuer::testing::BitsText;
  std::fprintf(stderr, "%s differs for %s, %s\n", operation, BitsText(a.signExponent, a.significand).c_str(),
               BitsText(b.signExponent, b.significand).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One byte for the operation and twice ten for the operands.
  if (size < 21) return 0;
  namespace soft = steuer::soft;
  steuer::X87Scope scope;
  const Extended a = Operand(data + 1), b = Operand(data + 11);
  const long double x = ToHardware(a), y = ToHardware(b);
  // 256 divides evenly by 8, so the operations get equal shares of the byte's values; 7 falls to
  // the default.
  switch (data[0] % 8) {
    case 0:
      Expect(FromHardware(x + y) == soft::Add(a, b), "add", a, b);
      break;
    case 1:
      Expect(FromHardware(x - y) == soft::Subtract(a, b), "subtract", a, b);
      break;
    case 2:
      Expect(FromHardware(x * y) == soft::Multiply(a, b), "multiply", a, b);
      break;
    case 3:
      Expect(FromHardware(x / y) == soft::Divide(a, b), "divide", a, b);
      break;
    case 4:
      Expect(FromHardware(steuer::RoundToInteger(x)) == soft::RoundToInteger(a), "round", a, b);
      break;
    case 5: {
      const double unit = static_cast<double>(x), portable = soft::ToDouble(a);
      // Bits are compared, since == would fail on equal NaNs and pass 0 for -0.
      Expect(std::memcmp(&unit, &portable, sizeof unit) == 0, "to double", a, b);
      break;
    }
    // The double is taken raw from the first operand's bytes; a and b serve just the message here.
    case 6: {
      double d;
      std::memcpy(&d, data + 1, sizeof d);
      Expect(FromHardware(static_cast<long double>(d)) == soft::FromDouble(d), "from double", a, b);
      break;
    }
    default:
      // With a NaN on either side both comparisons must come out false.
      Expect((x < y) == soft::Less(a, b) && (x == y) == soft::Equal(a, b), "compare", a, b);
      break;
  }
  return 0;
}
