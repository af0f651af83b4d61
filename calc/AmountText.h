// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace steuer {

// The decimal separator both conversions use: one Unicode character, set by
// the program from the user's regional settings. "." until set.
void SetDecimalSeparator(char32_t separator);
char32_t DecimalSeparator() noexcept;

// Reads amount text: blanks, an optional sign, digits with at most one
// decimal separator, an optional exponent ("E" or "e"), blanks. The value is
// accumulated and scaled in extended precision. Throws EConvertError naming
// `text` for anything else or for a value beyond the extended range.
long double ParseAmount(std::string_view text);

// Longest text FormatAmount writes, in bytes: 23 characters, one of which
// (the separator) may take up to four bytes in UTF-8.
inline constexpr std::size_t kMaxAmountTextBytes = 26;

// Writes a finite value in the general format with 15 significant digits:
// fixed from 0.0001 to 999999999999999, scientific ("1,5E15", "1E-5")
// outside, no thousands separator. Writes into `out` (at least
// kMaxAmountTextBytes) and returns the length.
std::size_t FormatAmountTo(long double value, char* out) noexcept;
std::string FormatAmount(long double value);

}  // namespace steuer
