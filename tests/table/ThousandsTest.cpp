// SPDX-License-Identifier: MIT
// A thousands separator is dropped only where it groups the integer's
// digits by three; anywhere else the text stays as it was, to be refused.
#include <gtest/gtest.h>

#include <string>

#include "table/Thousands.h"

namespace table {
namespace {

TEST(Thousands, DroppedOnlyBetweenGroupsOfThree) {
  struct Case {
    std::string text;
    char32_t thousands;
    std::optional<std::string> plain;  // nothing: read as it is
  } const cases[] = {
      {"1.234.567,89", U'.', "1234567,89"},
      {"1.234", U'.', "1234"},
      {"-12.345", U'.', "-12345"},
      {" +123.456,5 ", U'.', " +123456,5 "},
      {"1.234E3", U'.', "1234E3"},
      {"1 234 567", U' ', "1234567"},
      {"1 234 ", U' ', "1234 "},
      {"1\xE2\x80\xAF"
       "234,5",
       U'\u202F', "1234,5"},  // narrow no-break space
      {"1'234.5", U'\'', "1234.5"},
      {"1234,5", U'.', std::nullopt},
      // Misplaced: a separator stays, and the text is refused.
      {"12.34", U'.', std::nullopt},
      {"1234.567", U'.', std::nullopt},
      {"1.2345", U'.', std::nullopt},
      {"1.234.56", U'.', "1234.56"},
      {".123", U'.', std::nullopt},
      {"1,5.000", U'.', std::nullopt},
      {"1.234,567.8", U'.', "1234,567.8"},
      // Nobody groups a leading zero.
      {"0.123", U'.', std::nullopt},
      {"00.123", U'.', std::nullopt},
      {"-0.500", U'.', std::nullopt},
      {"0.000,5", U'.', std::nullopt},
      {"012.345", U'.', std::nullopt},
      {"10.000", U'.', "10000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.plain, WithoutThousands(c.text, ThousandsSeparators(c.thousands))) << c.text;
}

// A blank stands for the blanks of every office's export: the space, the
// no-break space of Nordic exports and the narrow one; no other character
// does.
TEST(Thousands, ABlankIsEveryBlank) {
  const std::string nbsp = "\xC2\xA0", narrow = "\xE2\x80\xAF";
  for (const char32_t named : {U' ', U'\u00A0', U'\u202F'}) {
    const ThousandsSeparators blanks(named);
    EXPECT_EQ("1234567,5", WithoutThousands("1" + nbsp + "234" + nbsp + "567,5", blanks));
    EXPECT_EQ("1234567", WithoutThousands("1" + narrow + "234 567", blanks));
    EXPECT_EQ(std::nullopt, WithoutThousands("1" + nbsp + "23", blanks));
  }
  EXPECT_EQ(std::nullopt, WithoutThousands("1" + nbsp + "234", ThousandsSeparators(U'.')));
  EXPECT_EQ(std::nullopt, WithoutThousands("1 234", ThousandsSeparators(U'\'')));
}

// Where a decimal separator stands as a thousands separator would.
TEST(Thousands, GroupingOfAnAmountRead) {
  const struct {
    std::string_view amount, separator;
    Grouping grouping;
  } cases[] = {
      {"2.000", ".", Grouping::kLikeGroups},    {" -12.250 ", ".", Grouping::kLikeGroups},
      {"+999,999", ",", Grouping::kLikeGroups}, {"1\u066b500", "\u066b", Grouping::kLikeGroups},
      {"2000", ".", Grouping::kNone},           {"2,000", ".", Grouping::kNone},
      {"1500.50", ".", Grouping::kFraction},    {"2.0000", ".", Grouping::kFraction},
      {"2.00", ".", Grouping::kFraction},       {"1234.567", ".", Grouping::kFraction},
      {"0.125", ".", Grouping::kFraction},      {"1.500E3", ".", Grouping::kFraction},
      {".500", ".", Grouping::kFraction},       {"2.000 x", ".", Grouping::kFraction},
  };
  for (const auto& c : cases) EXPECT_EQ(c.grouping, GroupingOf(c.amount, c.separator)) << c.amount;
}

}  // namespace
}  // namespace table
