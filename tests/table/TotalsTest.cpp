// SPDX-License-Identifier: MIT
// The names of total rows, as German, Nordic and English sheets write them.
#include <gtest/gtest.h>

#include <string>

#include "table/Totals.h"

namespace table {
namespace {

TEST(Totals, NamedByTheirFirstWord) {
  const struct {
    std::string field;
    bool total;
  } cases[] = {
      {"Summe", true},
      {" summe: ", true},
      {"Summe Abteilung A", true},
      {"SUMME:", true},
      {"Gesamtergebnis", true},
      {"Ergebnis", true},
      {"Total", true},
      {"Grand Total", true},
      {"Summa", true},
      {"Totalt", true},
      {"I alt", true},
      {"i alt:", true},
      {"Yhteensä", true},
      {"Sumner", false},
      {"Anna Summe", false},
      {"Totalverlust", false},
      {"Ialt", false},
      {"I", false},
      {"", false},
      {"  ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.total, NamesATotal(c.field)) << '"' << c.field << '"';
}

}  // namespace
}  // namespace table
