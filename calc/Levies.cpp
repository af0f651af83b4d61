// SPDX-License-Identifier: MIT
#include "Levies.h"

#include <cstring>

#include "AmountWriting.h"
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

// Rounds an extended value to the double it is stored as.
[[gnu::always_inline]] inline Extended Store(Extended value) {
  const Extended stored = RoundToDouble(value);
  if (IsInf(stored)) throw EOverflow();
  return stored;
}

// Within the caller's Extended::Scope.
Extended ParseAndStore(std::string_view text, AmountFormat format) {
  const Extended value = within_scope::ParseAmountOrNaN(text, format);
  if (IsNaN(value)) throw EConvertError(text);
  return Store(value);
}

[[gnu::always_inline]] inline void Write(AmountTextBuffer& out, Extended value, AmountFormat format) {
  out.size = amount_writing::Format(value, out.bytes, format);
}

void Write(AmountTextBuffer& out, std::string_view text) {
  std::memcpy(out.bytes, text.data(), text.size());
  out.size = text.size();
}

Extended TaxRate(Extended wage) {
  if (wage > kUpperBracketLimit) return kTopRate;
  if (wage > kLowerBracketLimit) return kMiddleRate;
  return Extended();
}

}  // namespace

// One scope for the whole wage: the parts within it enter none of their own.
void CalcWageLevies(std::string_view wageText, AmountFormat format, WageLeviesTexts& r) {
  Extended::Scope scope;
  const Extended wage = ParseAndStore(wageText, format);
  const Extended rate = TaxRate(wage);
  const bool untaxed = rate == Extended();
  const Extended tax = untaxed ? Extended() : Store(wage * rate);
  if (untaxed)
    Write(r.tax, kNoTax);
  else
    Write(r.tax, tax, format);
  const Extended social = Store((wage - tax) * kSocialRate);
  Write(r.social, social, format);
  const Extended total = Store(tax + social);
  Write(r.total, total, format);
  r.hasShare = !(wage == Extended());
  if (!r.hasShare) return;
  Extended share = total / wage * kPercent;
  CompleteBefore(share);
  const Extended position = RoundToInteger(share);
  r.sharePosition = static_cast<int>(Abs(position).ToUint64()) * (SignBit(position) ? -1 : 1);
  Write(r.share, share, format);
}

WageLevies CalcWageLevies(std::string_view wageText, AmountFormat format) {
  WageLeviesTexts texts;
  CalcWageLevies(wageText, format, texts);
  WageLevies r{.TaxText = std::string(texts.tax.View()),
               .SocialText = std::string(texts.social.View()),
               .TotalText = std::string(texts.total.View()),
               .HasShare = texts.hasShare,
               .SharePosition = texts.sharePosition,
               .ShareText = {}};
  if (!r.HasShare) return r;
  r.ShareText.reserve(texts.share.size + kShareSuffix.size());
  r.ShareText.append(texts.share.View()).append(kShareSuffix);
  return r;
}

std::string CalcVat(std::string_view priceText, AmountFormat format) {
  AmountTextBuffer vat;
  {
    Extended::Scope scope;
    const Extended price = ParseAndStore(priceText, format);
    Write(vat, Store(price * kVatRate), format);
  }
  return std::string(vat.View());
}

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
