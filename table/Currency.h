// SPDX-License-Identifier: MIT
#pragma once

// Currencies in exported amounts: a cell formatted as currency and saved
// as shown comes out as "2.000,00 kr." or "kr 2 000,00". Such an amount is
// refused as any other bad text; this only tells that it was one, so that
// the user can be told what to change in the spreadsheet.
#include <optional>
#include <string>
#include <string_view>

namespace table {

// `amount` without the currency before or after it (and the blanks between;
// a sign before it is kept), or nothing when it has none: a symbol or code
// (kr, €, $, DKK, ...) as Nordic, German and English sheets write them.
std::optional<std::string> WithoutCurrency(std::string_view amount);

// Whether `word` is a currency's symbol or code (€, kr, EUR, ...), without case.
bool IsCurrency(std::string_view word);

}  // namespace table
