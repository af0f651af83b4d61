// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Pow10.h"
#include "calc/X87.h"

namespace steuer {
namespace {

// Every case runs with the separator of its own table; the previous one is
// put back so test order does not matter.
class SeparatorScope {
 public:
  explicit SeparatorScope(char32_t separator) : previous_(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~SeparatorScope() { SetDecimalSeparator(previous_); }

 private:
  char32_t previous_;
};

// Same bits, so that -0 differs from 0.
::testing::AssertionResult SameValue(long double expected, long double actual) {
  if (std::signbit(expected) == std::signbit(actual) && expected == actual)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected " << static_cast<double>(expected) << ", got " << static_cast<double>(actual);
}

struct ParseCase {
  const char* text;
  long double expected;
};

TEST(ParseAmount, AcceptedTextsWithComma) {
  SeparatorScope comma(U',');
  const ParseCase cases[] = {
      {"1234,56", 123456.0L / 100.0L},
      {"  7  ", 7.0L},
      {"+5", 5.0L},
      {",5", 0.5L},
      {"5,", 5.0L},
      {"12E", 12.0L},
      {"12E+", 12.0L},
      {"1,5e3", 1500.0L},
      {",", 0.0L},
      {"+,", 0.0L},
      {"-,", -0.0L},
      {"1E500", 1e500L},
      {"1E-5", 1e-5L},
      {"-100", -100.0L},
      {"0,1", 0.1L},
  };
  for (const ParseCase& c : cases)
    EXPECT_TRUE(SameValue(c.expected, ParseAmount(c.text))) << '"' << c.text << '"';
}

TEST(ParseAmount, RejectedTextsNameTheTextExactly) {
  SeparatorScope comma(U',');
  using namespace std::string_literals;
  const std::string cases[] = {
      "1E4999", "1.500",  "1 000", "",    "-",    "- 5", "E5",  "5,5,5", "12 Kronen", "\t5", "1E5000",
      " abc ",  "1,5 E3", "++5",   "5\t", "0x10", "inf", "nan", "5e--1", "12\0 3"s,   "\0"s,
  };
  for (const std::string& text : cases) {
    try {
      ParseAmount(text);
      ADD_FAILURE() << '"' << text << "\" was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ("'" + text + "' is not a valid floating point value", e.Message());
    }
  }
}

TEST(ParseAmount, ValueBeyondRangeOnlyInIntermediateDigitsStillFails) {
  // 1 followed by 5000 zeros after the separator: the digits as one integer
  // overflow the extended range even though the value is 1.
  SeparatorScope comma(U',');
  EXPECT_THROW(ParseAmount("1," + std::string(5000, '0')), EConvertError);
  EXPECT_NEAR(1.0, static_cast<double>(ParseAmount("1," + std::string(4000, '0'))), 1e-15);
}

TEST(ParseAmount, UnderflowGivesZeroNotFailure) {
  SeparatorScope comma(U',');
  EXPECT_TRUE(SameValue(0.0L, ParseAmount("1E-4999")));
  EXPECT_TRUE(SameValue(0.0L, ParseAmount("0," + std::string(5200, '0') + "1")));
  EXPECT_TRUE(SameValue(-0.0L, ParseAmount("-1E-4999")));
}

TEST(ParseAmount, MegabyteTextsKeepTheirOutcome) {
  SeparatorScope comma(U',');
  const std::string digits(5'000'000, '7'), blanks(5'000'000, ' '), zeros(5'000'000, '0');
  EXPECT_THROW(ParseAmount(digits), EConvertError);  // overflows after about 4933 digits
  EXPECT_THROW(ParseAmount(digits + "x"), EConvertError);
  EXPECT_THROW(ParseAmount(digits + ",5E-9999"), EConvertError);  // overflowed before scaling
  EXPECT_TRUE(SameValue(42.0L, ParseAmount(blanks + "42" + blanks)));
  EXPECT_TRUE(SameValue(42.0L, ParseAmount(zeros + "42")));
  EXPECT_TRUE(SameValue(0.0L, ParseAmount("0," + zeros + "42E499")));  // still below 10^-5120
  EXPECT_THROW(ParseAmount(blanks + "4 2"), EConvertError);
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
  SeparatorScope comma(U',');
  // 5 * 10^-(2^31 + ...) is far below the smallest subnormal.
  try {
    EXPECT_TRUE(SameValue(0.0L, ParseAmount(huge.Text())));
  } catch (const EConvertError&) {
    ADD_FAILURE() << "rejected";  // the message would echo 2 GB
  }
}

TEST(ParseAmount, ExponentDigitsStopAt500) {
  SeparatorScope comma(U',');
  EXPECT_TRUE(SameValue(ParseAmount("1E501"), ParseAmount("1E0000000501")));
  EXPECT_THROW(ParseAmount("1E5000"), EConvertError);  // "0" left unread
  EXPECT_THROW(ParseAmount("1E-5000"), EConvertError);
}

TEST(ParseAmount, PointSeparatorRejectsComma) {
  SeparatorScope point(U'.');
  EXPECT_TRUE(SameValue(123456.0L / 100.0L, ParseAmount("1234.56")));
  EXPECT_TRUE(SameValue(0.5L, ParseAmount(".5")));
  EXPECT_THROW(ParseAmount("1234,56"), EConvertError);
}

TEST(ParseAmount, MultiByteSeparator) {
  SeparatorScope momayyez(U'\u066B');  // Arabic decimal separator
  EXPECT_TRUE(SameValue(2.5L, ParseAmount("2\u066B5")));
  EXPECT_THROW(ParseAmount("2\xD9"), EConvertError);  // first byte only
}

struct FormatCase {
  long double value;
  const char* text;
};

TEST(FormatAmount, GeneralFormatWithComma) {
  SeparatorScope comma(U',');
  const FormatCase cases[] = {
      {0.0L, "0"},
      {-0.0L, "0"},
      {2350.0L, "2350"},
      {123.456, "123,456"},
      {0.05, "0,05"},
      {0.0001, "0,0001"},
      {0.00001, "1E-5"},
      {999999999999999.0L, "999999999999999"},
      {999999999999999.5L, "1E15"},
      {1e15L, "1E15"},
      {1.5e15L, "1,5E15"},
      {-10.0L, "-10"},
      {1.0L / 3.0L, "0,333333333333333"},
      {2.0L / 3.0L, "0,666666666666667"},
      {1e100L, "1E100"},
      {-1.2345e-100L, "-1,2345E-100"},
      {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
      {std::numeric_limits<long double>::max(), "1,18973149535723E4932"},
      {-std::numeric_limits<long double>::denorm_min(), "-3,64519953188247E-4951"},
      {0.000099999999999999995L, "0,0001"},
      {9.95e-265, "9,95E-265"},  // just above 2^-877: first estimate of E too high
      {9.98e-206, "9,98E-206"},  // just above 2^-681
  };
  for (const FormatCase& c : cases) EXPECT_EQ(c.text, FormatAmount(c.value)) << static_cast<double>(c.value);
}

TEST(FormatAmount, PointAndMultiByteSeparators) {
  {
    SeparatorScope point(U'.');
    EXPECT_EQ("123.456", FormatAmount(123.456));
    EXPECT_EQ("1.5E15", FormatAmount(1.5e15L));
  }
  SeparatorScope momayyez(U'\u066B');
  EXPECT_EQ("0\u066B05", FormatAmount(0.05));
}

TEST(FormatAmount, LongestTextFitsTheLimit) {
  SeparatorScope comma(U',');
  const std::string text = FormatAmount(-1.23456789012345e-1000L);
  EXPECT_EQ("-1,23456789012345E-1000", text);
  EXPECT_EQ(23u, text.size());
}

// The calculations set their own x87 state and leave the caller's as it was,
// also when they fail. The foreign control word unmasks overflow and has a
// flag of its own set, so a flag leaking out of the calculation would trap
// (SIGFPE) at the next x87 instruction and a lost flag would show.
TEST(X87Scope, CallerControlWordAndFlagsAreRestored) {
  SeparatorScope comma(U',');
  const std::uint16_t original = X87Scope::ControlWord();
  const std::uint16_t foreign = (0x037F & ~0x0008 & ~0x0300) | 0x0C00;  // overflow unmasked, 24 bits, to zero
  asm volatile("fnclex");  // earlier tests leave sticky flags that would trap once unmasked
  volatile long double tiny = 1e-4940L;
  volatile long double underflowed = tiny * tiny;  // raises underflow (masked) in the caller
  X87Scope::SetControlWord(foreign);
  const long double parsed = ParseAmount("1234,56");
  const std::string formatted = FormatAmount(2.0L / 3.0L);
  const std::uint16_t afterSuccess = X87Scope::ControlWord();
  bool threw = false;
  try {
    ParseAmount("1E4999");  // overflows inside
  } catch (const EConvertError&) {
    threw = true;
  }
  const std::uint16_t afterFailure = X87Scope::ControlWord();
  const std::uint16_t flags = X87Scope::StatusWord() & 0x3F;
  volatile long double after = tiny + 1.0L;  // would trap on a leaked overflow flag
  asm volatile("fnclex");
  X87Scope::SetControlWord(original);

  EXPECT_TRUE(SameValue(123456.0L / 100.0L, parsed));
  EXPECT_EQ("0,666666666666667", formatted);
  EXPECT_TRUE(threw);
  EXPECT_EQ(foreign, afterSuccess);
  EXPECT_EQ(foreign, afterFailure);
  EXPECT_EQ(0x02 | 0x10 | 0x20, flags);  // the caller's denormal, underflow, inexact; no overflow
  EXPECT_EQ(0.0L, underflowed);
  EXPECT_EQ(1.0L, after);
}

TEST(ScaleByPow10, OutOfTableRange) {
  X87Scope scope;
  EXPECT_TRUE(std::isinf(ScaleByPow10(0.0L, 5120)));
  EXPECT_TRUE(SameValue(0.0L, ScaleByPow10(-5.0L, -5120)));
  EXPECT_TRUE(SameValue(1e4096L, ScaleByPow10(1.0L, 4096)));  // one exact table entry
}

TEST(FailureReportText, FullStopOnlyAfterCharactersSortingAfterPoint) {
  const std::pair<const char*, const char*> cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"ends in a point.", "ends in a point."},
      {"ends in a blank ", "ends in a blank "},
      {"'a' is not", "'a' is not."},
      {"quote'", "quote'"},
      {"slash/", "slash/."},
      {"umlaut \xC3\xA4", "umlaut \xC3\xA4."},
      {"", ""},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(shown, FailureReportText(message));
}

}  // namespace
}  // namespace steuer
