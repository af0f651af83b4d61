// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "calc/AmountReading.h"
#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "common/ExtendedValues.h"
#include "common/FailureMessage.h"

namespace steuer {
namespace {

constexpr AmountFormat kComma{U','}, kPoint{U'.'}, kMomayyez{U'\u066B'};  // the last: Arabic

using testing::Bits;
using testing::BitsText;
using testing::D;
using testing::SameValue;

// Quotients rounded to nearest, worked out with exact fractions.
const Extended k1234_56 = Bits(0x9A51EB851EB851EC, 0x4009);  // 123456 / 100
const Extended kOneTenth = Bits(0xCCCCCCCCCCCCCCCD, 0x3FFB);
const Extended kOneThird = Bits(0xAAAAAAAAAAAAAAAB, 0x3FFD);
const Extended kTwoThirds = Bits(0xAAAAAAAAAAAAAAAB, 0x3FFE);
const Extended kMinusZero = Bits(0, 0x8000);

struct ParseCase {
  const char* text;
  Extended expected;
};

TEST(ParseAmount, AcceptedTextsWithComma) {
  const ParseCase cases[] = {
      {"1234,56", k1234_56},
      {"  7  ", D(7)},
      {"+5", D(5)},
      {",5", D(0.5)},
      {"5,", D(5)},
      {"12E", D(12)},
      {"12E+", D(12)},
      {"1,5e3", D(1500)},
      {",", D(0)},
      {"+,", D(0)},
      {"-,", kMinusZero},
      {"1E500", Bits(0xF9B2FF649B8695D7, 0x467B)},  // 1e500 to nearest
      {"1E-5", Bits(0xA7C5AC471B478423, 0x3FEE)},   // 1e-5 to nearest
      {"-100", D(-100)},
      {"0,1", kOneTenth},
  };
  for (const ParseCase& c : cases) {
    EXPECT_TRUE(SameValue(c.expected, ParseAmount(c.text, kComma))) << '"' << c.text << '"';
    EXPECT_TRUE(ReadsAsAmount(c.text, kComma)) << '"' << c.text << '"';
  }
}

// Beyond 19 digits every step of the accumulation rounds, so the digits'
// order matters. The bits are those of a plain long double loop on the x87
// unit (integer of all digits, then one division by the power of ten).
TEST(ParseAmount, LongMantissasRoundAtEveryStep) {
  const ParseCase cases[] = {
      {"12345678901234567890", Bits(0xAB54A98CEB1F0AD2, 0x403E)},
      {"123456789012345678901234567890", Bits(0xC77487FB61B9F076, 0x405F)},
      {"99999999999999999999", Bits(0xAD78EBC5AC620000, 0x4041)},
      {"18446744073709551617", Bits(0x8000000000000000, 0x403F)},  // 2^64 + 1: the 1 rounds away
      {"0,12345678901234567890123", Bits(0xFCD6E9BA37B2F8E2, 0x3FFB)},
      {"3,1415926535897932384626433832795", Bits(0xC90FDAA22168C236, 0x4000)},
      {"1234567,89012345678901", Bits(0x96B43F1EF90C027D, 0x4013)},
      {"-98765432109876543210,5E-10", Bits(0x932C05BABF35BA78, 0xC020)},
  };
  for (const ParseCase& c : cases)
    EXPECT_TRUE(SameValue(c.expected, ParseAmount(c.text, kComma))) << '"' << c.text << '"';
}

TEST(ParseAmount, RejectedTextsNameTheTextExactly) {
  using namespace std::string_literals;
  const std::string cases[] = {
      "1E4999", "1.500",  "1 000", "",    "-",   "- 5",  "E5",  "5,5,5", "12 Kronen", "\t5",     "1E5000",
      " abc ",  "1,5 E3", "++5",   "-+5", "5\t", "0x10", "inf", "nan",   "5e--1",     "12\0 3"s, "\0"s,
  };
  for (const std::string& text : cases) {
    EXPECT_EQ("'" + text + "' is not a valid floating point value",
              testing::MessageOf<EConvertError>([&] { ParseAmount(text, kComma); }));
    EXPECT_FALSE(ReadsAsAmount(text, kComma)) << '"' << text << '"';
  }
}

// Reading, as it is defined, accumulates the digits one by one in extended
// precision and scales by up to three factors. It takes the first 19 digits
// as one integer, exact in 64 bits, instead; and a text of at most 19
// digits whose scale one tabulated power covers the short way, with one
// factor. Written here plainly, the defined steps must give the same bits
// as both. The texts lie at the borders: 19 and 20 digits, sums near 2^64,
// all nines, leading zeros, the separator anywhere, scales around the 31
// places of the table of small powers and the 27 of the exact ones.
TEST(ParseAmount, ShortCutsAgreeWithTheDefinedSteps) {
  // Fewer under an emulator, where each text takes a hundred times longer.
#ifdef __SANITIZE_ADDRESS__
  int texts = 100'000;
#else
  int texts = 2'000'000;
#endif
  if (const char* variable = std::getenv("STEUER_SHORTCUT_TEXTS")) texts = std::atoi(variable);
  using namespace amount_reading;
  std::mt19937_64 random(20261215);
  const auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
  // Step by step: every digit an extended multiplication and addition.
  const auto defined = [](const ScannedAmount& s) {
    Extended integer;
    ForEachDigit(s, [&](unsigned digit) {
      integer = integer * D(10) + D(digit);
      return true;
    });
    if (IsInf(integer)) return Extended::NaN();
    const Extended value = ScaleByPow10(integer, static_cast<int>(s.scale));
    return IsInf(value) ? Extended::NaN() : s.negative ? -value : value;
  };
  int failures = 0, shortTexts = 0;
  Extended::Scope scope;
  for (int i = 0; i < texts; ++i) {
    std::string digits;
    switch (below(4)) {
      case 0:
        digits = std::to_string(random());  // near 2^64: 19 or 20 digits
        break;
      case 1:
        digits = std::string(18 + below(3), '9');
        break;
      default:
        for (unsigned n = 1 + below(24); n > 0; --n) digits += static_cast<char>('0' + below(10));
        break;
    }
    if (below(8) == 0) digits.insert(0, below(3), '0');
    std::string text = std::string(below(3) == 0 ? "-" : below(2) ? "" : "+") + digits;
    if (below(4) != 0) text.insert(text.size() - below(static_cast<unsigned>(digits.size()) + 1), ",");
    if (below(2) != 0) text += (below(2) ? "E" : "e") + std::to_string(static_cast<int>(below(101)) - 50);
    const ScannedAmount scanned = Scan(text, ",");
    ASSERT_TRUE(scanned.accepted) << text;
    const Extended expected = defined(scanned);
    if (!SameValue(expected, GeneralValue(scanned)) && ++failures <= 10)
      ADD_FAILURE() << '"' << text << "\" general: " << SameValue(expected, GeneralValue(scanned)).message();
    if (!IsShort(scanned)) continue;
    ++shortTexts;
    if (!SameValue(expected, ShortValue(scanned)) && ++failures <= 10)
      ADD_FAILURE() << '"' << text << "\" short: " << SameValue(expected, ShortValue(scanned)).message();
  }
  EXPECT_EQ(0, failures);
  EXPECT_GT(shortTexts, texts / 4);  // the borders are crossed both ways
}

TEST(ParseAmount, ValueBeyondRangeOnlyInIntermediateDigitsStillFails) {
  // 1 followed by 5000 zeros after the separator: the digits as one integer
  // overflow the extended range even though the value is 1.
  EXPECT_THROW(ParseAmount("1," + std::string(5000, '0'), kComma), EConvertError);
  // 10^4000 accumulated with a rounding at each digit past the 19th, then
  // divided by 10^416 and 10^3584 (computed apart, in exact rational
  // arithmetic): just below 1.
  EXPECT_TRUE(
      SameValue(Bits(0xFFFFFFFFFFFFFFFB, 0x3FFE), ParseAmount("1," + std::string(4000, '0'), kComma)));
}

TEST(ParseAmount, UnderflowGivesZeroNotFailure) {
  EXPECT_TRUE(SameValue(D(0), ParseAmount("1E-4999", kComma)));
  EXPECT_TRUE(SameValue(D(0), ParseAmount("0," + std::string(5200, '0') + "1", kComma)));
  EXPECT_TRUE(SameValue(kMinusZero, ParseAmount("-1E-4999", kComma)));
}

TEST(ParseAmount, MegabyteTextsKeepTheirOutcome) {
  const std::string digits(5'000'000, '7'), blanks(5'000'000, ' '), zeros(5'000'000, '0');
  EXPECT_THROW(ParseAmount(digits, kComma), EConvertError);  // overflows after about 4933 digits
  EXPECT_THROW(ParseAmount(digits + "x", kComma), EConvertError);
  EXPECT_THROW(ParseAmount(digits + ",5E-9999", kComma), EConvertError);  // overflowed before scaling
  EXPECT_TRUE(SameValue(D(42), ParseAmount(blanks + "42" + blanks, kComma)));
  EXPECT_TRUE(SameValue(D(42), ParseAmount(zeros + "42", kComma)));
  EXPECT_TRUE(SameValue(D(0), ParseAmount("0," + zeros + "42E499", kComma)));  // still below 10^-5120
  EXPECT_THROW(ParseAmount(blanks + "4 2", kComma), EConvertError);
}

// A text of more than 2^31 characters without allocating 2 GB: one
// megabyte of '0' mapped again and again behind "0,", then a "5".
class HugeFractionText {
 public:
  static constexpr std::size_t kSegment = 1 << 20, kSegments = 2049;  // > 2^31 zeros in all
  HugeFractionText() {
    const std::size_t total = (kSegments + 2) * kSegment;
    base_ = static_cast<char*>(mmap(nullptr, total, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (base_ == MAP_FAILED) return;
    size_ = total;
    const int zeros = memfd_create("zeros", 0);
    std::string block(kSegment, '0');
    if (zeros < 0 || write(zeros, block.data(), block.size()) != static_cast<ssize_t>(block.size())) return;
    for (std::size_t i = 1; i <= kSegments; ++i)
      if (mmap(base_ + i * kSegment, kSegment, PROT_READ, MAP_SHARED | MAP_FIXED, zeros, 0) == MAP_FAILED)
        return;
    close(zeros);
    // Writable ends: "...0,0" before the shared part and "0...05" after it.
    if (mprotect(base_, kSegment, PROT_READ | PROT_WRITE) != 0 ||
        mprotect(base_ + (kSegments + 1) * kSegment, kSegment, PROT_READ | PROT_WRITE) != 0)
      return;
    std::memcpy(base_ + kSegment - 2, "0,", 2);
    base_[(kSegments + 1) * kSegment] = '5';
    text_ = {base_ + kSegment - 2, kSegments * kSegment + 3};
  }
  ~HugeFractionText() {
    if (size_) munmap(base_, size_);
  }
  std::string_view Text() const { return text_; }

 private:
  char* base_ = nullptr;
  std::size_t size_ = 0;
  std::string_view text_;
};

TEST(ParseAmount, FractionDigitsBeyondTwoToThe31) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "two billion digits take minutes unoptimised; the optimised build runs this";
#endif
  HugeFractionText huge;
  ASSERT_GT(huge.Text().size(), std::size_t{1} << 31) << "could not map the text";
  // 5 * 10^-(2^31 + ...) is far below the smallest subnormal.
  try {
    EXPECT_TRUE(SameValue(D(0), ParseAmount(huge.Text(), kComma)));
  } catch (const EConvertError&) {
    ADD_FAILURE() << "rejected";  // the message would echo 2 GB
  }
}

TEST(ParseAmount, ExponentDigitsStopAt500) {
  // 10^21 times the table's 10^480, rounded once (computed apart).
  const Extended pow10_501 = Bits(0x9C0FDF9EE1341DA6, 0x467F);
  EXPECT_TRUE(SameValue(pow10_501, ParseAmount("1E501", kComma)));
  EXPECT_TRUE(SameValue(pow10_501, ParseAmount("1E0000000501", kComma)));
  EXPECT_THROW(ParseAmount("1E5000", kComma), EConvertError);  // "0" left unread
  EXPECT_THROW(ParseAmount("1E-5000", kComma), EConvertError);
}

TEST(ParseAmount, PointSeparatorRejectsComma) {
  EXPECT_TRUE(SameValue(k1234_56, ParseAmount("1234.56", kPoint)));
  EXPECT_TRUE(SameValue(D(0.5), ParseAmount(".5", kPoint)));
  EXPECT_THROW(ParseAmount("1234,56", kPoint), EConvertError);
}

// Separators of each UTF-8 length, against the compiler's own encoding.
TEST(ParseAmount, MultiByteSeparator) {
  const struct {
    AmountFormat format;
    std::string_view utf8;
  } separators[] = {
      {kPoint, "."}, {kMomayyez, "\u066B"}, {{U'\u2396'}, "\u2396"}, {{U'\U0001D7CE'}, "\U0001D7CE"}};
  for (const auto& [format, utf8] : separators) {
    EXPECT_EQ(utf8, format.SeparatorUtf8());
    EXPECT_TRUE(SameValue(D(2.5), ParseAmount("2" + std::string(utf8) + "5", format))) << utf8;
    EXPECT_EQ("0" + std::string(utf8) + "05", FormatAmount(D(0.05), format));
  }
  EXPECT_THROW(ParseAmount("2\xD9", kMomayyez), EConvertError);  // first byte only
}

struct FormatCase {
  Extended value;
  const char* text;
};

TEST(FormatAmount, GeneralFormatWithComma) {
  const FormatCase cases[] = {
      {D(0), "0"},
      {kMinusZero, "0"},
      {D(2350), "2350"},
      {D(123.456), "123,456"},
      {D(0.05), "0,05"},
      {D(0.0001), "0,0001"},
      {D(0.00001), "1E-5"},
      {D(999999999999999.0), "999999999999999"},
      {D(999999999999999.5), "1E15"},
      {D(1e15), "1E15"},
      {D(1.5e15), "1,5E15"},
      {D(-10), "-10"},
      {kOneThird, "0,333333333333333"},
      {kTwoThirds, "0,666666666666667"},
      {Bits(0x924D692CA61BE758, 0x414B), "1E100"},         // 1e100 to nearest
      {Bits(0x8A3F8CEEBF5813AC, 0xBEB3), "-1,2345E-100"},  // -1.2345e-100 to nearest
      {D(std::numeric_limits<double>::denorm_min()), "4,94065645841247E-324"},
      {Bits(0xFFFFFFFFFFFFFFFF, 0x7FFE), "1,18973149535723E4932"},  // the largest finite
      {Bits(1, 0x8000), "-3,64519953188247E-4951"},                 // minus the smallest subnormal
      {Bits(0xD1B71758E2196238, 0x3FF1), "0,0001"},                 // 0.000099999999999999995 to nearest
      {D(9.95e-265), "9,95E-265"},  // just above 2^-877: first estimate of E too high
      {D(9.98e-206), "9,98E-206"},  // just above 2^-681
  };
  for (const FormatCase& c : cases) EXPECT_EQ(c.text, FormatAmount(c.value, kComma)) << c.value.ToDouble();
}

TEST(FormatAmount, PointAndMultiByteSeparators) {
  EXPECT_EQ("123.456", FormatAmount(D(123.456), kPoint));
  EXPECT_EQ("1.5E15", FormatAmount(D(1.5e15), kPoint));
  EXPECT_EQ("0\u066B05", FormatAmount(D(0.05), kMomayyez));
}

TEST(FormatAmount, LongestTextFitsTheLimit) {
  const std::string text = FormatAmount(Bits(0xA619B069B548E328, 0xB305), kComma);  // -1.23456789012345e-1000
  EXPECT_EQ("-1,23456789012345E-1000", text);
  EXPECT_EQ(kMaxAmountTextCharacters, text.size());
}

}  // namespace
}  // namespace steuer
