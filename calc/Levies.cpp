// SPDX-License-Identifier: MIT
#include "Levies.h"

#include <cmath>

#include "Failures.h"

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {
namespace {

// Rates are the extended values nearest to the decimal fractions, as a
// compiler rounds the literals 0.1L, 0.15L and 0.2L on x86; limits and the
// percent factor are exact. Bits: significand with its integer bit, then
// the exponent biased by 16383.
constexpr Extended kLowerBracketLimit =
    Extended::FromBits(0xBB80000000000000, 0x4008);  // 750, untaxed up to and including
constexpr Extended kUpperBracketLimit =
    Extended::FromBits(0xBB80000000000000, 0x4009);  // 1500, middle rate up to and including
constexpr Extended kMiddleRate = Extended::FromBits(0xCCCCCCCCCCCCCCCD, 0x3FFB);  // 0.1
constexpr Extended kTopRate = Extended::FromBits(0x999999999999999A, 0x3FFC);     // 0.15
constexpr Extended kSocialRate = kMiddleRate;                                     // 0.1
constexpr Extended kVatRate = Extended::FromBits(0xCCCCCCCCCCCCCCCD, 0x3FFC);     // 0.2
constexpr Extended kPercent = Extended::FromBits(0xC800000000000000, 0x4005);     // 100

#ifdef STEUER_EXTENDED_X87
static_assert(kMiddleRate.Native() == 0.1L && kTopRate.Native() == 0.15L && kVatRate.Native() == 0.2L);
static_assert(kLowerBracketLimit.Native() == 750 && kUpperBracketLimit.Native() == 1500 &&
              kPercent.Native() == 100);
#endif

constexpr std::string_view kNoTax = "keine Steuern";
constexpr std::string_view kShareSuffix = "% des Lohnes sind Abgaben";

// Rounds an extended value to the double it is stored as.
Extended Store(Extended value) {
  const double stored = value.ToDouble();
  if (std::isinf(stored)) throw EOverflow();
  return Extended::FromDouble(stored);
}

Extended ParseAndStore(std::string_view text, AmountFormat format) {
  return Store(ParseAmount(text, format));
}

Extended TaxRate(Extended wage) {
  if (wage > kUpperBracketLimit) return kTopRate;
  if (wage > kLowerBracketLimit) return kMiddleRate;
  return Extended();
}

}  // namespace

WageLevies CalcWageLevies(std::string_view wageText, AmountFormat format) {
  Extended::Scope scope;
  const Extended wage = ParseAndStore(wageText, format);
  WageLevies r;
  const Extended rate = TaxRate(wage);
  const bool untaxed = rate == Extended();
  const Extended tax = untaxed ? Extended() : Store(wage * rate);
  r.TaxText = untaxed ? std::string(kNoTax) : FormatAmount(tax, format);
  const Extended social = Store((wage - tax) * kSocialRate);
  r.SocialText = FormatAmount(social, format);
  const Extended total = Store(tax + social);
  r.TotalText = FormatAmount(total, format);
  if (wage == Extended()) return r;
  Extended share = total / wage * kPercent;
  CompleteBefore(share);
  r.HasShare = true;
  const Extended position = RoundToInteger(share);
  r.SharePosition = static_cast<int>(Abs(position).ToUint64()) * (SignBit(position) ? -1 : 1);
  r.ShareText = FormatAmount(share, format).append(kShareSuffix);
  return r;
}

std::string CalcVat(std::string_view priceText, AmountFormat format) {
  Extended::Scope scope;
  const Extended price = ParseAndStore(priceText, format);
  return FormatAmount(Store(price * kVatRate), format);
}

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
