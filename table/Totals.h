// SPDX-License-Identifier: MIT
#pragma once

// Total rows in a wage list: a sheet's "Summe" row under the wages is read
// as one more wage, and its levies are those of that sum, which are not the
// sum of the rows' levies, as the rates rise with the wage. Such a row is
// computed as any other; this only finds it, so that the user can be told.
#include <cstdint>
#include <string_view>

namespace table {

// Whether a field names a total ("Summe", "Gesamt:", "Total", "Summa",
// "I alt", ...), as German, Nordic and English sheets write them.
bool NamesATotal(std::string_view field);

// The wages of a list, row by row, and the totals among them.
class TotalsWatch {
 public:
  // Whether `wage` is the sum of at least two wages above it: of all of
  // them, or of those since the last total.
  bool IsSumAbove(double wage) const { return SumOf(wage) != nullptr; }
  // A row computed: its wage, the total of its levies, and whether it is a
  // total (a sum above that is named so or has nothing beside it). Returns
  // whether it is one whose levies differ from the sum of the rows'.
  bool Misleads(double wage, double levies, bool total);

 private:
  struct Sums {
    double wages = 0, levies = 0;
    std::uint64_t rows = 0;
  };
  const Sums* SumOf(double wage) const;
  Sums all_, sinceTotal_;  // of the rows that are not totals
};

}  // namespace table
