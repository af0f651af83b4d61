// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "common/DataTables.h"
#include "common/FailureMessage.h"

namespace steuer {
namespace {

using testing::MessageOf;
constexpr AmountFormat kComma{U','}, kPoint{U'.'};

// The wage table of tests/data, which the page's tests run too.
TEST(Levies, WageTable) {
  const auto rows = DataTable("wages.tsv");
  // Without a minimum row count, an empty table would skip the loop and pass.
  ASSERT_GE(rows.size(), 15u);
  for (const auto& row : rows) {
    const std::string& wage = row.at(0);
    SCOPED_TRACE(wage);
    const WageLevies r = CalcWageLevies(wage, kComma);
    EXPECT_EQ(row.at(1), r.TaxText.View());
    EXPECT_EQ(row.at(2), r.SocialText.View());
    EXPECT_EQ(row.at(3), r.TotalText.View());
    // An empty fifth column means that no share is expected, as for a wage of 0, which cannot be
    // divided by. The `continue` below also keeps std::stoi from throwing on the empty text.
    const bool hasShare = !row.at(4).empty();
    EXPECT_EQ(hasShare, r.HasShare);
    if (!hasShare) continue;
    EXPECT_EQ(std::stoi(row.at(4)), r.SharePosition);
    EXPECT_EQ(row.at(5) + "% des Lohnes sind Abgaben", r.ShareText.View());
  }
}

TEST(Levies, TopRateAppliesToTheWholeWage) {
  // 1501 * 0.15 = 225.15; taxing only the part above 1500 at the top rate would give 75 + 0.15 =
  // 75.15.
  EXPECT_EQ("225,15", CalcWageLevies("1501", kComma).TaxText.View());
}

TEST(Levies, WageFailures) {
  // 1E309 is readable in extended precision but exceeds the largest double, about 1.798E308, so
  // the failure is an overflow and not a bad amount.
  EXPECT_THROW(CalcWageLevies("1E309", kComma), EOverflow);
  EXPECT_THROW(CalcWageLevies("-1E309", kComma), EOverflow);
  EXPECT_NO_THROW(CalcWageLevies("1,7976931348623157E308", kComma));
  EXPECT_EQ("'abc' is not a valid floating point value",
            MessageOf<EConvertError>([] { CalcWageLevies("abc", kComma); }));
}

TEST(Levies, VatTable) {
  const auto rows = DataTable("prices.tsv");
  ASSERT_GE(rows.size(), 5u);
  for (const auto& row : rows) EXPECT_EQ(row.at(1), CalcVat(row.at(0), kComma)) << row.at(0);
}

TEST(Levies, VatFailures) {
  EXPECT_THROW(CalcVat("1E309", kComma), EOverflow);
  // With a comma as separator the point is refused, not skipped, so the price is never taken for
  // 1999.
  EXPECT_EQ("'19.99' is not a valid floating point value",
            MessageOf<EConvertError>([] { CalcVat("19.99", kComma); }));
}

TEST(Levies, PointSeparator) {
  const WageLevies r = CalcWageLevies("1500.01", kPoint);
  EXPECT_EQ("225.0015", r.TaxText.View());
  // 225.0015 tax plus 127.50085 social is 352.50235, which is 23.5% of 1500.01.
  EXPECT_EQ("23.5% des Lohnes sind Abgaben", r.ShareText.View());
  EXPECT_EQ("3.998", CalcVat("19.99", kPoint));
  EXPECT_THROW(CalcVat("19,99", kPoint), EConvertError);
}

}  // namespace
}  // namespace steuer
