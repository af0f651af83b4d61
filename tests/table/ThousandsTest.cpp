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
    std::string text, thousands;
    std::optional<std::string> plain;  // nothing: read as it is
  } const cases[] = {
      {"1.234.567,89", ".", "1234567,89"},
      {"1.234", ".", "1234"},
      {"-12.345", ".", "-12345"},
      {" +123.456,5 ", ".", " +123456,5 "},
      {"1.234E3", ".", "1234E3"},
      {"1 234 567", " ", "1234567"},
      {"1 234 ", " ", "1234 "},
      {"1\xE2\x80\xAF"
       "234,5",
       "\xE2\x80\xAF", "1234,5"},  // narrow no-break space
      {"1'234.5", "'", "1234.5"},
      {"1234,5", ".", std::nullopt},
      // Misplaced: a separator stays, and the text is refused.
      {"12.34", ".", std::nullopt},
      {"1234.567", ".", std::nullopt},
      {"1.2345", ".", std::nullopt},
      {"1.234.56", ".", "1234.56"},
      {".123", ".", std::nullopt},
      {"1,5.000", ".", std::nullopt},
      {"1.234,567.8", ".", "1234,567.8"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.plain, WithoutThousands(c.text, c.thousands)) << c.text;
}

}  // namespace
}  // namespace table
