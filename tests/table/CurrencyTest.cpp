// SPDX-License-Identifier: MIT
// Amounts saved as currency, as spreadsheets write them in each locale:
// what is left once the currency is taken away, or nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "table/Currency.h"

namespace table {
namespace {

TEST(Currency, TakenFromEitherEnd) {
  struct Case {
    std::string amount;
    std::optional<std::string> bare;
  } const cases[] = {
      {"2.000,00 kr.", "2.000,00"},                // Danish
      {"2\u00a0000,00\u00a0kr", "2\u00a0000,00"},  // Swedish, no-break spaces
      {"kr\u00a02\u00a0000,00", "2\u00a0000,00"},  // Norwegian
      {"-kr 100,00", "-100,00"},                   // Norwegian, negative
      {"-100,00 kr", "-100,00"},
      {"1.234,50 \u20ac", "1.234,50"},  // German euro
      {"\u20ac1,234.50", "1,234.50"},   // Irish
      {"$2,000.00", "2,000.00"},
      {"\u00a31,500.01", "1,500.01"},
      {" 2000 DKK ", "2000"},
      {"CHF 1'234.50", "1'234.50"},
      {"2000 sfr.", "2000"},
      {"2000KR", "2000"},
      {"2000", std::nullopt},
      {"2000e", std::nullopt},
      {"12 abc", std::nullopt},
      {"kr", std::nullopt},  // nothing but the currency
      {"", std::nullopt},
      {"krank", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bare, WithoutCurrency(c.amount)) << c.amount;
}

}  // namespace
}  // namespace table
