// SPDX-License-Identifier: MIT
#pragma once

// Thousands separators in exported amounts (1.234.567,89): dropped only
// where they group the digits before the decimal separator by three, so
// that a separator anywhere else leaves the text to be refused as a bad
// amount, never read as another number.
#include <optional>
#include <string>
#include <string_view>

namespace table {

// `text` without the separators `thousands` (UTF-8) when it has some and
// each stands between groups of digits as "1.234.567" does: one to three
// digits, then groups of exactly three. Nothing when the text has none in
// that place; the caller then reads the text as it is.
std::optional<std::string> WithoutThousands(std::string_view text, std::string_view thousands);

}  // namespace table
