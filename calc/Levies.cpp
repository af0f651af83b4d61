// SPDX-License-Identifier: MIT
#include "Levies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "AmountReading.h"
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
constexpr Extended kPercent = kPow10Small[2];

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

// A wage's levies are each at most the wage in size (the rates are below
// 1), so once the wage is stored they cannot overflow, and the check of
// Store, off the levies' path but on every one of them, is left out.
[[gnu::always_inline]] inline Extended StoreLevy(Extended value) { return RoundToDouble(value); }

// Within the caller's Extended::Scope.
Extended ParseAndStore(std::string_view text, AmountFormat format) {
  const Extended value = within_scope::ParseAmountOrNaN(text, format);
  if (IsNaN(value)) throw EConvertError(text);
  return Store(value);
}

// The wage as ParseAndStore stores it, but not checked: NaN where the text
// does not read, infinite where the wage overflows the double.
double StoredWageUnchecked(std::string_view text, AmountFormat format) {
  Extended value = amount_reading::ValueOrNaN(text, format.SeparatorUtf8());
  // The NaN and the value meet before they are stored, so that the x87
  // unit stores either itself, not through a register of the SSE unit.
  CompleteBefore(value);
  return value.ToDouble();
}

template <std::size_t kCapacity>
[[gnu::always_inline]] inline void Write(InlineText<kCapacity>& out, Extended value, AmountFormat format) {
  static_assert(kCapacity >= kAmountTextBufferBytes);
  out.size = amount_writing::Format(value, out.bytes, format);
}

void Write(AmountTextBuffer& out, std::string_view text) {
  std::memcpy(out.bytes, text.data(), text.size());
  out.size = text.size();
}

void AppendShareSuffix(ShareTextBuffer& share) {
  std::memcpy(share.bytes + share.size, kShareSuffix.data(), kShareSuffix.size());
  share.size += kShareSuffix.size();
}

Extended TaxRate(Extended wage) {
  if (wage > kUpperBracketLimit) return kTopRate;
  if (wage > kLowerBracketLimit) return kMiddleRate;
  return Extended();
}

// A wage's results: with their texts, or for the numbers, which need no
// room for them, the share's position alone.
struct ShareOnly {
  bool HasShare = false;
  int SharePosition = 0;
};
template <bool kTexts>
using LeviesOut = std::conditional_t<kTexts, WageLevies, ShareOnly>;

// The levies of a wage read and stored, within the caller's scope. With
// kTexts the texts are written, with kValues the doubles handed out.
template <bool kTexts, bool kValues>
[[gnu::always_inline]] inline LeviesOut<kTexts> LeviesOfWage(Extended wage, AmountFormat format,
                                                             WageValues* values) {
  LeviesOut<kTexts> r;
  const Extended rate = TaxRate(wage);
  const bool untaxed = rate == Extended();
  const Extended tax = untaxed ? Extended() : StoreLevy(wage * rate);
  if constexpr (kTexts) {
    if (untaxed)
      Write(r.TaxText, kNoTax);
    else
      Write(r.TaxText, tax, format);
  }
  const Extended social = StoreLevy((wage - tax) * kSocialRate);
  if constexpr (kTexts) Write(r.SocialText, social, format);
  const Extended total = StoreLevy(tax + social);
  if constexpr (kTexts) Write(r.TotalText, total, format);
  if constexpr (kValues) *values = {wage.ToDouble(), tax.ToDouble(), social.ToDouble(), total.ToDouble(), 0};
  r.HasShare = !(wage == Extended());
  if (!r.HasShare) return r;
  Extended share = total / wage * kPercent;
  CompleteBefore(share);
  if constexpr (kValues) values->Share = share.ToDouble();
  // A comparison, not the sign bit: the x87 unit gives that only through
  // memory, a stall on every wage (a share that rounds to -0 gives 0 either
  // way).
  const bool negative = share < Extended();
  const int magnitude = static_cast<int>((negative ? -share : share).NearestUint64());
  r.SharePosition = negative ? -magnitude : magnitude;
  if constexpr (kTexts) {
    Write(r.ShareText, share, format);
    AppendShareSuffix(r.ShareText);
  }
  return r;
}

// One scope for the whole wage: the parts within it enter none of their own.
template <bool kTexts, bool kValues>
LeviesOut<kTexts> WageLeviesOf(std::string_view wageText, AmountFormat format, WageValues* values) {
  Extended::Scope scope;
  return LeviesOfWage<kTexts, kValues>(ParseAndStore(wageText, format), format, values);
}

template <bool kText, bool kValues>
std::string VatOf(std::string_view priceText, AmountFormat format, VatValues* values) {
  AmountTextBuffer vat;
  {
    Extended::Scope scope;
    const Extended price = ParseAndStore(priceText, format);
    const Extended tax = Store(price * kVatRate);
    if constexpr (kText) Write(vat, tax, format);
    if constexpr (kValues) *values = {price.ToDouble(), tax.ToDouble()};
  }
  return std::string(vat.View());
}

}  // namespace

WageLevies CalcWageLevies(std::string_view wageText, AmountFormat format) {
  return WageLeviesOf<true, false>(wageText, format, nullptr);
}

WageLevies CalcWageLevies(std::string_view wageText, AmountFormat format, WageValues& values) {
  return WageLeviesOf<true, true>(wageText, format, &values);
}

WageNumbers CalcWageNumbers(std::string_view wageText, AmountFormat format) {
  WageValues values;
  const ShareOnly r = WageLeviesOf<false, true>(wageText, format, &values);
  return {values, r.HasShare, r.SharePosition};
}

// A chunk's wages are all read before their levies are computed: one
// wage's levies are a chain of dependent roundings, and with the reading's
// many instructions between two chains the processor cannot overlap them.
// The chunk keeps the stored wages as doubles, which the x87 unit loads
// and stores in one step (its 80-bit moves are microcoded).
std::size_t CalcWageNumbersMany(std::span<const std::string_view> wageTexts, AmountFormat format,
                                const WageNumberColumns& columns) {
  std::size_t failed = 0;
  constexpr std::size_t kChunk = 64;
  constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
  double wages[kChunk];
  Extended::Scope scope;
  for (std::size_t start = 0; start < wageTexts.size(); start += kChunk) {
    const std::size_t count = std::min(kChunk, wageTexts.size() - start);
    for (std::size_t j = 0; j < count; ++j) wages[j] = StoredWageUnchecked(wageTexts[start + j], format);
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t i = start + j;
      // Checked here, not as it is stored: reading the double back at once
      // stalls on the store of the x87 unit's result.
      if (!std::isfinite(wages[j])) {
        columns.Wage[i] = columns.Tax[i] = columns.Social[i] = columns.Total[i] = columns.Share[i] =
            kNoNumber;
        columns.SharePosition[i] = 0;
        ++failed;
        continue;
      }
      WageValues v;
      const ShareOnly r = LeviesOfWage<false, true>(Extended::FromDouble(wages[j]), format, &v);
      columns.Wage[i] = v.Wage, columns.Tax[i] = v.Tax, columns.Social[i] = v.Social,
      columns.Total[i] = v.Total;
      columns.Share[i] = r.HasShare ? v.Share : kNoNumber;
      columns.SharePosition[i] = r.SharePosition;
    }
  }
  return failed;
}

std::string CalcVat(std::string_view priceText, AmountFormat format) {
  return VatOf<true, false>(priceText, format, nullptr);
}

std::string CalcVat(std::string_view priceText, AmountFormat format, VatValues& values) {
  return VatOf<true, true>(priceText, format, &values);
}

VatValues CalcVatValues(std::string_view priceText, AmountFormat format) {
  VatValues values;
  VatOf<false, true>(priceText, format, &values);
  return values;
}

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
