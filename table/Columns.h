// SPDX-License-Identifier: MIT
#pragma once

// Which column of a table holds the amounts, and whether its first row is
// a header: told from that row, or named by the user; never guessed
// between two columns.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// What the amounts are: wages (levies) or prices (VAT).
enum class Mode { kWage, kVat };

enum class Header { kAuto, kPresent, kAbsent };

// The column the user names, if any: by its header (any case, blanks and a
// trailing ":" aside) or by its number, counted from 1.
struct ColumnChoice {
  std::string name;        // empty: none
  std::size_t number = 0;  // 0: none
};

struct Layout {
  std::size_t column;  // from 0
  // Whether the first row is a header; kAuto: when its field there holds
  // no amount (which only the calculations can tell).
  Header header;
};

// A table that cannot be worked out as asked: the amount column cannot be
// told or is not there, or a separator cannot be written in the table's
// encoding. `columns` are the first row's fields, if read, for the user to
// choose from.
struct TableError {
  std::string message;
  std::vector<std::string> columns;
};

// Decides from the first row's fields (their values, unquoted). Without a
// choice the header names the column: the page's caption or a usual
// synonym ("Lohn/Gehalt", "Lohn", "Gehalt", "Brutto"...; "Preis", "Netto"),
// or the table has one column only. A row is a header when it is said to
// be or when a name matched; else, unless it is said not to be, when its
// amount field holds no amount. Throws TableError.
Layout ChooseLayout(Mode mode, const std::vector<std::string>& firstRow, const ColumnChoice& choice,
                    Header header);

// A header's name as it is compared: without blanks around it and a
// trailing ":", in lower case (ASCII).
std::string ComparableName(std::string_view name);

}  // namespace table
