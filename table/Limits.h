// SPDX-License-Identifier: MIT
#pragma once

// How much of a table or an amount is kept, and the errors of what is
// longer.
#include <cstddef>
#include <string>
#include <string_view>

#include "calc/AmountFormat.h"

namespace table {

// No spreadsheet row comes near this; a longer one is reported, not kept.
inline constexpr std::size_t kMaxRowBytes = std::size_t{1} << 20;

inline std::string AmountTooLongText() {
  return "Amount text longer than " + std::to_string(steuer::kMaxAmountInputBytes) + " bytes.";
}

inline std::string RowTooLongText() {
  return "Row longer than " + std::to_string(kMaxRowBytes) + " bytes, not kept.";
}

inline constexpr std::string_view kOpenQuoteText = "Quoted field not closed at the end of the input.";

inline std::string MissingFieldText(std::size_t column) {
  return "Row has no column " + std::to_string(column + 1) + ".";
}

// Its results would stand under other columns' names: not computed.
inline std::string ExtraFieldsText(std::size_t fields, std::size_t width, bool header) {
  return "Row has " + std::to_string(fields) + " fields, the " + (header ? "header " : "first row ") +
         std::to_string(width) + ".";
}

// How far down a header is looked for below title rows.
inline constexpr std::size_t kHeaderSearchRows = 10;

}  // namespace table
