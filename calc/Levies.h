// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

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

// Wage tax by three flat-rate brackets, social contributions on the wage
// after tax, their total, and the share of the wage they take.
// Throws EConvertError for bad text, EOverflow beyond the double range.
WageLevies CalcWageLevies(std::string_view wageText);

// 20 % value-added tax on a price, as amount text.
// Throws EConvertError for bad text, EOverflow beyond the double range.
std::string CalcVat(std::string_view priceText);

}  // namespace steuer
