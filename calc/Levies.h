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

inline namespace STEUER_BACKEND_NAMESPACE {

// Wage tax by three flat-rate brackets, social contributions on the wage
// after tax, their total, and the share of the wage they take; amounts read
// and written in `format`.
// Throws EConvertError for bad text, EOverflow beyond the double range.
WageLevies CalcWageLevies(std::string_view wageText, AmountFormat format);

// 20 % value-added tax on a price, as amount text.
// Throws EConvertError for bad text, EOverflow beyond the double range.
std::string CalcVat(std::string_view priceText, AmountFormat format);

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
