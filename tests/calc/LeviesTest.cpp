// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "common/FailureMessage.h"

namespace steuer {
namespace {

using testing::MessageOf;
constexpr AmountFormat kComma{U','}, kPoint{U'.'};

struct WageCase {
  const char* wage;
  const char* tax;
  const char* social;
  const char* total;
  int position;  // -1: no share
  const char* share;
};

constexpr int kNoShare = -1;

TEST(Levies, WageTable) {
  const WageCase cases[] = {
      {"750", "keine Steuern", "75", "75", 10, "10"},
      {"751", "75,1", "67,59", "142,69", 19, "19"},
      {"1000", "100", "90", "190", 19, "19"},
      {"1500", "150", "135", "285", 19, "19"},
      {"2000", "300", "170", "470", 24, "23,5"},
      {"1503", "225,45", "127,755", "353,205", 23, "23,5"},
      {"1502", "225,3", "127,67", "352,97", 24, "23,5"},
      {"1504", "225,6", "127,84", "353,44", 23, "23,5"},
      {"1500,01", "225,0015", "127,50085", "352,50235", 23, "23,5"},
      {"2000,5", "300,075", "170,0425", "470,1175", 23, "23,5"},
      {"1234,56", "123,456", "111,1104", "234,5664", 19, "19"},
      {"1", "keine Steuern", "0,1", "0,1", 10, "10"},
      {"-100", "keine Steuern", "-10", "-10", 10, "10"},
      {"0", "keine Steuern", "0", "0", kNoShare, ""},
      {"-0", "keine Steuern", "0", "0", kNoShare, ""},
      {"3E-323", "keine Steuern", "4,94065645841247E-324", "4,94065645841247E-324", 17, "16,6666666666667"},
      {"5E-324", "keine Steuern", "0", "0", 0, "0"},
      {"1E-330", "keine Steuern", "0", "0", kNoShare, ""},
      {"1E16", "1,5E15", "850000000000000", "2,35E15", 24, "23,5"},
  };
  for (const WageCase& c : cases) {
    SCOPED_TRACE(c.wage);
    const WageLevies r = CalcWageLevies(c.wage, kComma);
    EXPECT_EQ(c.tax, r.TaxText.View());
    EXPECT_EQ(c.social, r.SocialText.View());
    EXPECT_EQ(c.total, r.TotalText.View());
    EXPECT_EQ(c.position != kNoShare, r.HasShare);
    if (c.position == kNoShare) continue;
    EXPECT_EQ(c.position, r.SharePosition);
    EXPECT_EQ(std::string(c.share) + "% des Lohnes sind Abgaben", r.ShareText.View());
  }
}

TEST(Levies, TopRateAppliesToTheWholeWage) {
  EXPECT_EQ("225,15", CalcWageLevies("1501", kComma).TaxText.View());
}

TEST(Levies, WageFailures) {
  EXPECT_THROW(CalcWageLevies("1E309", kComma), EOverflow);
  EXPECT_THROW(CalcWageLevies("-1E309", kComma), EOverflow);
  EXPECT_NO_THROW(CalcWageLevies("1,7976931348623157E308", kComma));
  EXPECT_EQ("'abc' is not a valid floating point value",
            MessageOf<EConvertError>([] { CalcWageLevies("abc", kComma); }));
}

TEST(Levies, VatTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"100", "20"}, {"19,99", "3,998"}, {"99,95", "19,99"}, {"0,05", "0,01"},
      {"0", "0"},    {"-50", "-10"},     {"1E20", "2E19"},
  };
  for (const auto& [price, tax] : cases) EXPECT_EQ(tax, CalcVat(price, kComma)) << price;
}

TEST(Levies, VatFailures) {
  EXPECT_THROW(CalcVat("1E309", kComma), EOverflow);
  EXPECT_EQ("'19.99' is not a valid floating point value",
            MessageOf<EConvertError>([] { CalcVat("19.99", kComma); }));
}

TEST(Levies, PointSeparator) {
  const WageLevies r = CalcWageLevies("1500.01", kPoint);
  EXPECT_EQ("225.0015", r.TaxText.View());
  EXPECT_EQ("23.5% des Lohnes sind Abgaben", r.ShareText.View());
  EXPECT_EQ("3.998", CalcVat("19.99", kPoint));
  EXPECT_THROW(CalcVat("19,99", kPoint), EConvertError);
}

}  // namespace
}  // namespace steuer
