// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Extended.h"

namespace steuer {

// How amounts are written: the decimal separator, one Unicode character,
// which the programs take from the user's regional settings.
struct AmountFormat {
  char32_t decimalSeparator = U'.';
};

inline namespace STEUER_BACKEND_NAMESPACE {

// Reads amount text: blanks, an optional sign, digits with at most one
// decimal separator, an optional exponent ("E" or "e"), blanks. The value is
// accumulated and scaled in extended precision. Throws EConvertError naming
// `text` for anything else or for a value beyond the extended range.
Extended ParseAmount(std::string_view text, AmountFormat format);

// Longest text FormatAmount writes, in bytes: 23 characters, one of which
// (the separator) may take up to four bytes in UTF-8.
inline constexpr std::size_t kMaxAmountTextBytes = 26;

// Writes a finite value in the general format with 15 significant digits:
// fixed from 0.0001 to 999999999999999, scientific ("1,5E15", "1E-5")
// outside, no thousands separator. Writes into `out` (at least
// kMaxAmountTextBytes) and returns the length.
std::size_t FormatAmountTo(Extended value, char* out, AmountFormat format) noexcept;
std::string FormatAmount(Extended value, AmountFormat format);

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
