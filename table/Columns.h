// SPDX-License-Identifier: MIT
#pragma once

// Which column of a table holds the amounts, and whether a row is its
// header: told from the header's names, or named by the user; never
// guessed between two columns.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/TableError.h"

namespace table {

// What the amounts are: wages (levies) or prices (VAT).
enum class Mode { kWage, kVat };

enum class Header { kAuto, kPresent, kAbsent };

// The column the user names, if any: by its header (compared as
// ComparableName has it) or by its number, counted from 1.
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

// The captions that head the amounts' column, as offices write them: the
// page's own first ("Lohn/Gehalt", "Preis"), then the usual synonyms.
std::span<const std::string_view> AmountCaptions(Mode mode);

// The columns of a row (its values, unquoted) that name the amounts'
// column: the one the user names, or else the captions of `mode`.
std::vector<std::size_t> NamingColumns(Mode mode, const std::vector<std::string>& row,
                                       const ColumnChoice& choice);

// Decides from the header's fields, or the first row's. Without a choice
// the header names the column with one of AmountCaptions, or the table has
// one column only. A row is a header when it is said to be or when a name
// matched; else, unless it is said not to be, when its amount field holds
// no amount. Throws TableError.
Layout ChooseLayout(Mode mode, const std::vector<std::string>& firstRow, const ColumnChoice& choice,
                    Header header);

// A header's name as it is compared: in lower case (ASCII and the umlauts),
// without blanks or hyphens, and without a trailing ":" or a unit in
// brackets at its end ("Brutto-Lohn (kr):" is "bruttolohn").
std::string ComparableName(std::string_view name);

}  // namespace table
