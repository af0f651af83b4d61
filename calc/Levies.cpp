// SPDX-License-Identifier: MIT
#include "Levies.h"

#include <cmath>

#include "AmountText.h"
#include "Failures.h"
#include "X87.h"

namespace steuer {
namespace {

// Rates are the extended values nearest to the decimal fractions; the
// compiler rounds these literals to nearest in the long double format.
constexpr long double kLowerBracketLimit = 750.0L;   // untaxed up to and including
constexpr long double kUpperBracketLimit = 1500.0L;  // middle rate up to and including
constexpr long double kMiddleRate = 0.1L;
constexpr long double kTopRate = 0.15L;
constexpr long double kSocialRate = 0.1L;
constexpr long double kVatRate = 0.2L;
constexpr long double kPercent = 100.0L;

constexpr std::string_view kNoTax = "keine Steuern";
constexpr std::string_view kShareSuffix = "% des Lohnes sind Abgaben";

// Rounds an extended value to the double it is stored as.
double Store(long double value) {
  const double stored = static_cast<double>(value);
  if (std::isinf(stored)) throw EOverflow();
  return stored;
}

double ParseAndStore(std::string_view text) { return Store(ParseAmount(text)); }

long double TaxRate(long double wage) {
  if (wage > kUpperBracketLimit) return kTopRate;
  if (wage > kLowerBracketLimit) return kMiddleRate;
  return 0.0L;
}

}  // namespace

WageLevies CalcWageLevies(std::string_view wageText) {
  X87Scope scope;
  const long double wage = ParseAndStore(wageText);
  WageLevies r;
  const long double rate = TaxRate(wage);
  const long double tax = rate == 0.0L ? 0.0L : Store(wage * rate);
  r.TaxText = rate == 0.0L ? std::string(kNoTax) : FormatAmount(tax);
  const long double social = Store((wage - tax) * kSocialRate);
  r.SocialText = FormatAmount(social);
  const long double total = Store(tax + social);
  r.TotalText = FormatAmount(total);
  if (wage == 0.0L) return r;
  long double share = total / wage * kPercent;
  CompleteBefore(share);
  r.HasShare = true;
  r.SharePosition = static_cast<int>(RoundToInteger(share));
  r.ShareText = FormatAmount(share).append(kShareSuffix);
  return r;
}

std::string CalcVat(std::string_view priceText) {
  X87Scope scope;
  const long double price = ParseAndStore(priceText);
  return FormatAmount(Store(price * kVatRate));
}

}  // namespace steuer
