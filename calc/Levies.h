// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "AmountText.h"

namespace steuer {

// A text of at most kCapacity bytes held in place, so that a record of
// results costs no allocation.
template <std::size_t kCapacity>
struct InlineText {
  char bytes[kCapacity];
  std::size_t size = 0;
  std::string_view View() const { return {bytes, size}; }
};
// An amount text, with all the room FormatAmountTo may use.
using AmountTextBuffer = InlineText<kAmountTextBufferBytes>;

inline constexpr std::string_view kNoTax = "keine Steuern";
inline constexpr std::string_view kShareSuffix = "% des Lohnes sind Abgaben";
static_assert(kNoTax.size() <= kMaxAmountTextBytes);
// The share's amount text followed by kShareSuffix.
using ShareTextBuffer = InlineText<kAmountTextBufferBytes + kShareSuffix.size()>;

// Results of the wage page. Without a share (zero wage) SharePosition and
// ShareText are meaningless and left empty.
struct WageLevies {
  AmountTextBuffer TaxText;  // or kNoTax
  AmountTextBuffer SocialText;
  AmountTextBuffer TotalText;
  bool HasShare = false;
  int SharePosition = 0;
  ShareTextBuffer ShareText;
};

// The doubles the amounts are stored as, for callers that want numbers
// besides the texts (the share rounded to a double; 0 without a share).
// Only those callers pay for them.
struct WageValues {
  double Wage = 0, Tax = 0, Social = 0, Total = 0, Share = 0;
};
struct VatValues {
  double Price = 0, Tax = 0;
};
// The wage page's results as numbers only.
struct WageNumbers {
  WageValues Values;
  bool HasShare = false;
  int SharePosition = 0;
};

// Columns of many wages' numbers, each with a row for every wage.
struct WageNumberColumns {
  double* Wage;
  double* Tax;
  double* Social;
  double* Total;
  double* Share;
  std::int32_t* SharePosition;
};

inline namespace STEUER_BACKEND_NAMESPACE {

// Wage tax by three flat-rate brackets, social contributions on the wage
// after tax, their total, and the share of the wage they take; amounts read
// and written in `format`.
// Throws EConvertError for bad text, EOverflow beyond the double range.
WageLevies CalcWageLevies(std::string_view wageText, AmountFormat format);
WageLevies CalcWageLevies(std::string_view wageText, AmountFormat format, WageValues& values);
// The same results as numbers, without writing any text: for callers that
// want only the values of many wages (writing the four texts is most of a
// wage's work).
WageNumbers CalcWageNumbers(std::string_view wageText, AmountFormat format);
// Many wages' numbers at once, bit for bit as CalcWageNumbers gives them,
// and faster, a column each: row i for wageTexts[i]. A row without a share
// holds NaN as its share and 0 as its position; a text for which
// CalcWageNumbers throws gives NaN throughout and 0. Returns how many did.
std::size_t CalcWageNumbersMany(std::span<const std::string_view> wageTexts, AmountFormat format,
                                const WageNumberColumns& columns);

// 20 % value-added tax on a price, as amount text.
// Throws EConvertError for bad text, EOverflow beyond the double range.
std::string CalcVat(std::string_view priceText, AmountFormat format);
std::string CalcVat(std::string_view priceText, AmountFormat format, VatValues& values);
VatValues CalcVatValues(std::string_view priceText, AmountFormat format);

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
