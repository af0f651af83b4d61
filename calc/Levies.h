// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "AmountText.h"

namespace steuer {

// Results of the wage page. Without a share (zero wage) SharePosition and
// ShareText are meaningless and left empty.
struct WageLevies {
  std::string TaxText;
  std::string SocialText;
  std::string TotalText;
  bool HasShare = false;
  int SharePosition = 0;
  std::string ShareText;
};

// An amount text in a buffer of its own.
struct AmountTextBuffer {
  char bytes[kAmountTextBufferBytes];
  std::size_t size = 0;
  std::string_view View() const { return {bytes, size}; }
};

// The results of the wage page without a string of their own, for callers
// that write many: the share's text is `share` followed by kShareSuffix.
struct WageLeviesTexts {
  AmountTextBuffer tax;  // or kNoTax
  AmountTextBuffer social;
  AmountTextBuffer total;
  bool hasShare = false;
  int sharePosition = 0;
  AmountTextBuffer share;
};
inline constexpr std::string_view kNoTax = "keine Steuern";
inline constexpr std::string_view kShareSuffix = "% des Lohnes sind Abgaben";
static_assert(kNoTax.size() <= kMaxAmountTextBytes);

inline namespace STEUER_BACKEND_NAMESPACE {

// Wage tax by three flat-rate brackets, social contributions on the wage
// after tax, their total, and the share of the wage they take; amounts read
// and written in `format`.
// Throws EConvertError for bad text, EOverflow beyond the double range.
WageLevies CalcWageLevies(std::string_view wageText, AmountFormat format);
void CalcWageLevies(std::string_view wageText, AmountFormat format, WageLeviesTexts& results);

// 20 % value-added tax on a price, as amount text.
// Throws EConvertError for bad text, EOverflow beyond the double range.
std::string CalcVat(std::string_view priceText, AmountFormat format);

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
