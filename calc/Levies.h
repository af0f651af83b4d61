// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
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
// ShareText are meaningless and left empty. The values are the doubles the
// amounts are stored as; Share is the share rounded to a double.
struct WageLevies {
  AmountTextBuffer TaxText;  // or kNoTax
  AmountTextBuffer SocialText;
  AmountTextBuffer TotalText;
  bool HasShare = false;
  int SharePosition = 0;
  ShareTextBuffer ShareText;
  double Wage = 0, Tax = 0, Social = 0, Total = 0, Share = 0;
};

// Results of the VAT page.
struct VatLevy {
  AmountTextBuffer TaxText;
  double Price = 0, Tax = 0;
};

inline namespace STEUER_BACKEND_NAMESPACE {

// Wage tax by three flat-rate brackets, social contributions on the wage
// after tax, their total, and the share of the wage they take; amounts read
// and written in `format`.
// Throws EConvertError for bad text, EOverflow beyond the double range.
WageLevies CalcWageLevies(std::string_view wageText, AmountFormat format);

// 20 % value-added tax on a price.
// Throws EConvertError for bad text, EOverflow beyond the double range.
VatLevy CalcVatLevy(std::string_view priceText, AmountFormat format);
// The same, as amount text.
std::string CalcVat(std::string_view priceText, AmountFormat format);

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
