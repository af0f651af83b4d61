// SPDX-License-Identifier: MIT
#pragma once

// Which column of a table holds the amounts, and whether its first row is
// a header: told from that row, or named by the user; never guessed
// between two columns.
#include <cstddef>
#include <functional>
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
  std::optional<std::string> name;
  std::optional<std::size_t> number;
};

struct Layout {
  std::size_t column;  // from 0
  bool header;
};

// A table that cannot be worked out as asked: the amount column cannot be
// told, or is not there. `columns` are the first row's fields, for the user
// to choose from.
struct LayoutError {
  std::string message;
  std::vector<std::string> columns;
};

// Decides from the first row's fields (their values, unquoted). Without a
// choice the header names the column: the page's caption or a usual
// synonym ("Lohn/Gehalt", "Lohn", "Gehalt", "Brutto"...; "Preis", "Netto"),
// or the table has one column only. A row is a header when it is said to
// be, when a name matched, or when its amount field is no amount
// (`isAmount`). Throws LayoutError.
Layout ChooseLayout(Mode mode, const std::vector<std::string>& firstRow, const ColumnChoice& choice,
                    Header header, const std::function<bool(std::string_view)>& isAmount);

// A header's name as it is compared: without blanks around it and a
// trailing ":", in lower case (ASCII).
std::string ComparableName(std::string_view name);

}  // namespace table
