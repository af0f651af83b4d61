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

}  // namespace table
