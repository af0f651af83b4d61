// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "AmountFormat.h"
#include "Extended.h"

namespace steuer {

inline namespace STEUER_BACKEND_NAMESPACE {

// Reads amount text: blanks, an optional sign, digits with at most one
// decimal separator (a digit or the separator at least: "," alone reads as
// 0), an optional exponent ("E" or "e", then an optional sign and digits,
// none of which need be there: "12E" and "12E+" read as 12), blanks. The
// value is accumulated and scaled in extended precision. Throws EConvertError naming
// `text` for anything else or for a value beyond the extended range.
Extended ParseAmount(std::string_view text, AmountFormat format);

// Longest text FormatAmount writes: 23 characters ("-", 15 digits, the
// separator, "E-" and four exponent digits), one of which (the separator)
// may take up to four bytes in UTF-8.
inline constexpr std::size_t kMaxAmountTextCharacters = 23;
inline constexpr std::size_t kMaxAmountTextBytes = kMaxAmountTextCharacters + 3;
// The room FormatAmountTo needs: it builds the text in place by copies of
// 16 bytes, which may reach that far past the text's end.
inline constexpr std::size_t kAmountTextBufferBytes = kMaxAmountTextBytes + 16;

// Writes a finite value in the general format with 15 significant digits:
// fixed from 0.0001 to 999999999999999, scientific ("1,5E15", "1E-5")
// outside, no thousands separator. Writes into `out`, all of whose
// kAmountTextBufferBytes it may use, and returns the text's length.
std::size_t FormatAmountTo(Extended value, char* out, AmountFormat format) noexcept;
std::string FormatAmount(Extended value, AmountFormat format);

// Whether `text` reads as an amount, for callers that only ask: ParseAmount
// without its failure, which would cost such a caller an exception for
// every "no".
bool ReadsAsAmount(std::string_view text, AmountFormat format) noexcept;

// Reading for callers that are within an Extended::Scope already and read
// many texts: NaN for a bad text (no amount reads as NaN), so that the
// value is handed back in a register. (Writing within a scope: the inline
// amount_writing::Format in AmountWriting.h.)
namespace within_scope {
Extended ParseAmountOrNaN(std::string_view text, AmountFormat format) noexcept;
}  // namespace within_scope

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
