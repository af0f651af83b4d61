// SPDX-License-Identifier: MIT
// The portable extended arithmetic against the x87 unit itself, bit for bit,
// over millions of operands chosen where rounding, underflow and overflow
// are decided.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "calc/SoftExtended.h"
#include "calc/X87.h"
#include "calc/X87Extended.h"
#include "common/ExtendedBits.h"
#include "common/HardwareBits.h"

namespace steuer::soft {
namespace {

using extended_format::kBias;
using extended_format::kMaxBiased;

std::string Show(Extended v) { return testing::BitsText(v.signExponent, v.significand); }

// Operand counts: millions in the optimised build, fewer under the
// sanitizers, whose checks slow every step.
#ifdef __SANITIZE_ADDRESS__
constexpr int kPerKind = 20'000;
#else
constexpr int kPerKind = 1'000'000;
#endif

// Operands of one kind each, as valid encodings (the integer bit set exactly
// for non-zero exponents; the unit rejects the others as invalid operands).
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  Extended Make(bool sign, int biased, std::uint64_t significand) {
    const auto signExponent = static_cast<std::uint16_t>((sign ? 0x8000 : 0) | biased);
    return {testing::WithValidIntegerBit(significand, signExponent), signExponent};
  }
  std::uint64_t Bits() { return random_(); }
  bool Bit() { return (random_() & 1) != 0; }
  int Between(int low, int high) {
    return static_cast<int>(low + random_() % static_cast<std::uint64_t>(high - low + 1));
  }

  // Any valid encoding: every exponent, with extra weight on the ends.
  Extended Any() {
    switch (random_() % 8) {
      case 0:
        return Make(Bit(), 0, Bits() >> Between(0, 63));  // subnormal or zero
      case 1:
        return Make(Bit(), Between(1, 3), Bits());  // smallest normals
      case 2:
        return Make(Bit(), Between(kMaxBiased - 3, kMaxBiased - 1), Bits());  // largest finite
      case 3:
        return Make(Bit(), kMaxBiased, Bit() ? 0 : Bits());  // infinity or NaN
      case 4:
        return Make(Bit(), Between(0, kMaxBiased), Bits() & ~((1ULL << Between(1, 63)) - 1));  // short
      default:
        return Make(Bit(), Between(1, kMaxBiased - 1), Bits());
    }
  }
  // Two NaNs of the same significand, signs and quietness at random: which
  // one the unit passes on is its own rule.
  std::pair<Extended, Extended> NaNPair() {
    const std::uint64_t payload = (Bits() >> 2) | 1, quiet = 1ULL << 62;
    return {Make(Bit(), kMaxBiased, payload | (Bit() ? quiet : 0)),
            Make(Bit(), kMaxBiased, payload | (Bit() ? quiet : 0))};
  }
  // Near a given exponent, so that sums and products are ordinary.
  Extended Near(int biased, int spread) {
    return Make(Bit(), std::clamp(biased + Between(-spread, spread), 0, kMaxBiased - 1), Bits());
  }

 private:
  std::mt19937_64 random_;
};

template <typename Soft, typename Hard>
void CompareBinary(const char* name, Extended a, Extended b, Soft soft, Hard hard, int& failures) {
  const Extended expected = FromHardware(hard(ToHardware(a), ToHardware(b)));
  const Extended actual = soft(a, b);
  if (!(expected == actual) && ++failures <= 10)
    ADD_FAILURE() << name << "(" << Show(a) << ", " << Show(b) << "): unit " << Show(expected)
                  << ", portable " << Show(actual);
}

// Pairs for a binary operation: random over the whole range, near each
// other, far apart, and the operation's own critical pairs from `special`.
template <typename Soft, typename Hard, typename Special>
void CheckBinary(const char* name, Soft soft, Hard hard, Special special) {
  X87Scope scope;
  Operands ops(0x5EED0000 + static_cast<std::uint64_t>(std::strlen(name)));
  int failures = 0;
  for (int i = 0; i < kPerKind; ++i) {
    CompareBinary(name, ops.Any(), ops.Any(), soft, hard, failures);
    const Extended a = ops.Any();
    CompareBinary(name, a, ops.Near(a.signExponent & kMaxBiased, 3), soft, hard, failures);
    CompareBinary(name, a, ops.Near((a.signExponent & kMaxBiased) - ops.Between(60, 140), 0), soft, hard,
                  failures);
    const auto [x, y] = special(ops);
    CompareBinary(name, x, y, soft, hard, failures);
    CompareBinary(name, y, x, soft, hard, failures);
    if (i % 16 == 0) {
      const auto [n, m] = ops.NaNPair();
      CompareBinary(name, n, m, soft, hard, failures);
    }
  }
  EXPECT_EQ(0, failures) << name << ": " << failures << " of " << 5 * kPerKind + kPerKind / 16
                         << " operand pairs differ";
}

TEST(SoftExtended, AddMatchesTheUnit) {
  CheckBinary(
      "Add", Add, [](long double a, long double b) { return a + b; },
      [](Operands& ops) {
        // b at or beside half a unit in a's last place: exact ties and
        // near-ties, either sign; also exact cancellation and the sum
        // crossing the overflow threshold.
        const Extended a = ops.Make(ops.Bit(), ops.Between(66, kMaxBiased - 1), ops.Bits());
        const int biased = a.signExponent & kMaxBiased;
        switch (ops.Between(0, 3)) {
          case 0: {
            const std::uint64_t half = (1ULL << 63) + static_cast<std::uint64_t>(ops.Between(-2, 2));
            return std::pair{a, ops.Make(ops.Bit(), biased - 64, half)};
          }
          case 1:
            return std::pair{a,
                             ops.Make(!(a.signExponent >> 15), biased, a.significand ^ (ops.Bits() >> 40))};
          case 2:
            return std::pair{ops.Make(false, kMaxBiased - 1, ~0ULL - (ops.Bits() >> 60)),
                             ops.Make(false, kMaxBiased - 1 - ops.Between(0, 70), ops.Bits())};
          default:
            return std::pair{ops.Make(ops.Bit(), 0, ops.Bits()),
                             ops.Make(ops.Bit(), ops.Between(0, 2), ops.Bits())};
        }
      });
}

TEST(SoftExtended, SubtractMatchesTheUnit) {
  CheckBinary(
      "Subtract", Subtract, [](long double a, long double b) { return a - b; },
      [](Operands& ops) {
        const Extended a = ops.Make(ops.Bit(), ops.Between(2, kMaxBiased - 1), ops.Bits());
        // Massive cancellation: b differs from a in its last bits only.
        return std::pair{a, ops.Make(a.signExponent >> 15, a.signExponent & kMaxBiased,
                                     a.significand ^ (ops.Bits() >> ops.Between(1, 63)))};
      });
}

TEST(SoftExtended, MultiplyMatchesTheUnit) {
  CheckBinary(
      "Multiply", Multiply, [](long double a, long double b) { return a * b; },
      [](Operands& ops) {
        // A 33-bit odd times a 32-bit odd significand is 64 or 65 bits: an
        // exact product or an exact tie. Exponents around the overflow
        // threshold and deep in the subnormal range.
        const std::uint64_t m1 = (ops.Bits() >> 31) | (1ULL << 32) | 1,
                            m2 = (ops.Bits() >> 32) | (1ULL << 31) | 1;
        const int target = ops.Bit() ? kBias + ops.Between(-3, 1) : -(kBias - 1) - ops.Between(-3, 70);
        const int ea = ops.Between(std::max(1, target + 2 * kBias - (kMaxBiased - 1)),
                                   std::min(kMaxBiased - 1, target + 2 * kBias - 1));
        const int eb = target + 2 * kBias - ea;  // the product's exponent is about `target`
        return std::pair{ops.Make(ops.Bit(), ea, m1 << 31), ops.Make(ops.Bit(), eb, m2 << 32)};
      });
}

TEST(SoftExtended, DivideMatchesTheUnit) {
  CheckBinary(
      "Divide", Divide, [](long double a, long double b) { return a / b; },
      [](Operands& ops) {
        // Quotients near the overflow threshold and in the subnormal range,
        // and divisors with few bits (quotients with long exact tails).
        const int target = ops.Bit() ? kBias + ops.Between(-2, 1) : -(kBias - 1) - ops.Between(-3, 70);
        const int ea = ops.Between(std::max(1, target), std::min(kMaxBiased - 1, target + (kMaxBiased - 1)));
        const int eb = ea - target;  // the quotient's exponent is about `target`
        return std::pair{ops.Make(ops.Bit(), ea, ops.Bits()),
                         ops.Make(ops.Bit(), eb, ops.Bits() & ~0ULL << ops.Between(0, 62))};
      });
}

TEST(SoftExtended, RoundingToIntegersMatchesTheUnit) {
  X87Scope scope;
  Operands ops(7);
  int failures = 0;
  for (int i = 0; i < 5 * kPerKind; ++i) {
    // Mostly exponents where the fraction is cut (0.25 .. 2^64), ties among them.
    Extended v = i % 3 == 0 ? ops.Any() : ops.Make(ops.Bit(), kBias + ops.Between(-3, 64), ops.Bits());
    if (i % 3 == 2) {
      const int fractionBits = 63 - ((v.signExponent & kMaxBiased) - kBias);
      if (fractionBits >= 1 && fractionBits <= 63)
        v.significand = (v.significand & ~((1ULL << fractionBits) - 1)) | (1ULL << (fractionBits - 1));
    }
    const Extended expected = FromHardware(steuer::RoundToInteger(ToHardware(v)));
    if (!(expected == RoundToInteger(v)) && ++failures <= 10)
      ADD_FAILURE() << "RoundToInteger(" << Show(v) << "): unit " << Show(expected) << ", portable "
                    << Show(RoundToInteger(v));
    // The nearest integer directly, where it is defined: 0 <= v < 2^63.
    if (!SignBit(v) && (v.signExponent & kMaxBiased) < kBias + 63) {
      const std::uint64_t nearest = steuer::X87Extended(ToHardware(v)).NearestUint64();
      if (nearest != NearestUint64(v) && ++failures <= 10)
        ADD_FAILURE() << "NearestUint64(" << Show(v) << "): unit " << nearest << ", portable "
                      << NearestUint64(v);
    }
  }
  EXPECT_EQ(0, failures);
}

// The nearest integer of a product in one step, as writing an amount
// scales its value: products from 1/8 up to 2^63, ties to an integer after
// the product's own rounding, powers of ten as the factor, and subnormal
// operands whose product is still a few units.
TEST(SoftExtended, NearestIntegerOfProductMatchesTheUnit) {
  X87Scope scope;
  Operands ops(13);
  const Extended one = ops.Make(false, kBias, 1ULL << 63);
  int failures = 0;
  for (int i = 0; i < 5 * kPerKind; ++i) {
    const int target = ops.Between(-3, 62);
    const int ea = ops.Between(std::max(1, target + 1), std::min(kMaxBiased - 1, target + 2 * kBias - 1));
    Extended a = ops.Make(false, ea, ops.Bits()), b = ops.Make(false, target + 2 * kBias - ea, ops.Bits());
    switch (i % 4) {
      case 1: {  // a tie once the product is rounded: x.5 exactly times one
        const int fractionBits = 63 - ops.Between(0, 62);
        a = ops.Make(
            false, kBias + 63 - fractionBits,
            ((ops.Bits() | 1ULL << 63) & ~((1ULL << fractionBits) - 1)) | 1ULL << (fractionBits - 1));
        b = ops.Bit() ? one : ops.Make(false, kBias, (1ULL << 63) | (ops.Bits() & 3));
        break;
      }
      case 2:  // a power of ten
        b = FromHardware(std::pow(10.0L, ops.Between(1, 27)));
        a = ops.Make(false, kBias + ops.Between(-3, 61) - (b.signExponent - kBias), ops.Bits());
        break;
      case 3:  // a subnormal times a large factor
        a = ops.Make(false, 0, ops.Bits() >> ops.Between(0, 8));
        b = ops.Make(false, kMaxBiased - 1 - ops.Between(0, 3), ops.Bits());
        break;
    }
    const Extended product = FromHardware(ToHardware(a) * ToHardware(b));
    if ((product.signExponent & kMaxBiased) >= kBias + 63) continue;  // beyond the call's range
    const std::uint64_t expected = steuer::X87Extended(ToHardware(product)).NearestUint64();
    if (expected != NearestUint64OfProduct(a, b) && ++failures <= 10)
      ADD_FAILURE() << "NearestUint64OfProduct(" << Show(a) << ", " << Show(b) << "): unit " << expected
                    << ", portable " << NearestUint64OfProduct(a, b);
  }
  EXPECT_EQ(0, failures);
}

TEST(SoftExtended, ConversionsMatchTheUnit) {
  X87Scope scope;
  Operands ops(11);
  int failures = 0;
  auto fail = [&](const std::string& what) {
    if (++failures <= 10) ADD_FAILURE() << what;
  };
  for (int i = 0; i < 5 * kPerKind; ++i) {
    // To double: everywhere, around the double's range ends, ties and
    // near-ties at 53 bits (also where gradual underflow keeps fewer), and
    // values a double holds exactly, up to and past its normal range's ends.
    Extended v = ops.Any();
    switch (i % 5) {
      case 1:
        v = ops.Make(ops.Bit(), kBias + double_format::kMinExponent - ops.Between(-2, 66), ops.Bits());
        break;
      case 2:
        v = ops.Make(ops.Bit(), kBias + double_format::kMaxExponent + ops.Between(-2, 2), ops.Bits());
        break;
      case 3: {
        v = ops.Make(ops.Bit(), kBias + ops.Between(-1090, 1024), ops.Bits());
        const int biased = v.signExponent & kMaxBiased;
        const int kept =
            biased >= kBias + double_format::kMinExponent
                ? 53
                : std::max(0, double_format::kPrecision - (kBias + double_format::kMinExponent - biased));
        if (kept < 64) {
          const std::uint64_t half = 1ULL << (63 - kept);
          v.significand =
              (v.significand & ~(2 * half - 1)) | (half + static_cast<std::uint64_t>(ops.Between(-1, 1)));
          v.significand |= 1ULL << 63;
          if (i % 8 == 7) v.significand |= ~(2 * half - 1);  // rounding up carries out
        }
        break;
      }
      case 4: {
        const int end = i % 2 == 0 ? double_format::kMinExponent : double_format::kMaxExponent;
        v = ops.Make(ops.Bit(), kBias + end + ops.Between(-2, 2),
                     ops.Bits() & ~((1ULL << (64 - double_format::kPrecision)) - 1));
        break;
      }
      default:
        break;
    }
    const double unit = static_cast<double>(ToHardware(v)), portable = ToDouble(v);
    if (std::memcmp(&unit, &portable, sizeof unit) != 0) fail("ToDouble(" + Show(v) + ")");
    if (!(FromHardware(static_cast<long double>(unit)) == RoundToDouble(v)))
      fail("RoundToDouble(" + Show(v) + ")");

    std::uint64_t bits = ops.Bits();
    if (i % 2 == 0) bits = (bits & ~(0x7FFULL << 52)) | (static_cast<std::uint64_t>(ops.Between(0, 2)) << 52);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    const Extended fromUnit = FromHardware(static_cast<long double>(d));
    if (!(fromUnit == FromDouble(d))) fail("FromDouble(" + std::to_string(bits) + ")");

    const std::uint64_t integer = ops.Bits() >> ops.Between(0, 63);
    if (!(FromHardware(static_cast<long double>(integer)) == FromUint64(integer)))
      fail("FromUint64(" + std::to_string(integer) + ")");
    const Extended whole = FromUint64(integer);
    if (ToUint64(whole) != integer) fail("ToUint64(" + std::to_string(integer) + ")");
  }
  EXPECT_EQ(0, failures);
}

TEST(SoftExtended, ComparisonsMatchTheUnit) {
  X87Scope scope;
  Operands ops(13);
  int failures = 0;
  for (int i = 0; i < 5 * kPerKind; ++i) {
    const Extended a = ops.Any();
    const Extended b =
        i % 2 == 0 ? ops.Any()
                   : ops.Make(ops.Bit(), a.signExponent & kMaxBiased, a.significand ^ (ops.Bits() & 3));
    const long double x = ToHardware(a), y = ToHardware(b);
    if ((x < y) != Less(a, b) || (x == y) != Equal(a, b)) {
      if (++failures <= 10) ADD_FAILURE() << "compare " << Show(a) << ", " << Show(b);
    }
  }
  EXPECT_EQ(0, failures);
}

}  // namespace
}  // namespace steuer::soft
