// SPDX-License-Identifier: MIT
// Built once per back end, in the namespace STEUER_SHIM_NAMESPACE. Besides
// reporting the outcomes it checks the invariants every back end keeps.
#include "CalcShim.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "common/ExtendedBits.h"

namespace STEUER_SHIM_NAMESPACE {
namespace {

using namespace steuer;

// Ends the process instead of throwing, so a broken invariant can't be caught by Outcome and pass
// for an ordinary failure.
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). U+066B is D9 AB: D9 & C0 is
// C0 and counts, AB & C0 is 80 and does not, which makes one character.
std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string BitsOf(Extended value) {
  return steuer::testing::BitsText(value.SignExponent(), value.Significand());
}

// Only the three failure kinds may come out of a calculation.
template <typename Calculation>
std::string Outcome(Calculation&& calculation) {
  // Any other exception type passes through here and out of Run, which ends the fuzz run.
  try {
    return calculation();
  } catch (const EConvertError& e) {
    return "EConvertError " + e.Message();
  } catch (const EOverflow& e) {
    return "EOverflow " + e.Message();
  } catch (const EInvalidOp& e) {
    return "EInvalidOp " + e.Message();
  }
}

// FormatAmount's text is short, reads back, and writes again identically.
std::string CheckedFormat(Extended value, AmountFormat format) {
  // NaN is the one value that differs from itself, so the second test catches it.
  if (IsInf(value) || !(value == value)) return "not finite";
  const std::string text = FormatAmount(value, format);
  Check(CharacterCount(text) <= kMaxAmountTextCharacters, "formatted text longer than the limit");
  Extended again;
  try {
    again = ParseAmount(text, format);
  } catch (const EConvertError&) {
    Check(false, "formatted text is not read back");
  }
  // Compares the texts, not the values: the number read back may differ from the one formatted, as
  // long as it is written the same way.
  Check(FormatAmount(again, format) == text, "formatted text does not survive reading back");
  return text;
}

}  // namespace

FuzzOutcome Run(std::string_view text, char32_t separator, double value, std::uint64_t significand,
                std::uint16_t signExponent) {
  const AmountFormat format{separator};
  FuzzOutcome o;
  // Each calculation has its own Outcome, so text that one rejects still reaches the others.
  o.parsed = Outcome([&] {
    const Extended parsed = ParseAmount(text, format);
    return BitsOf(parsed) + " " + CheckedFormat(parsed, format);
  });
  o.wage = Outcome([&] {
    const WageLevies r = CalcWageLevies(text, format);
    for (const AmountTextBuffer* t : {&r.SocialText, &r.TotalText})
      Check(CharacterCount(t->View()) <= kMaxAmountTextCharacters, "result text longer than the limit");
    if (r.HasShare) Check(r.SharePosition >= 0 && r.SharePosition <= 100, "share position outside the bar");
    return std::string(r.TaxText.View()) + "|" + std::string(r.SocialText.View()) + "|" +
           std::string(r.TotalText.View()) + "|" + std::to_string(r.HasShare) + "|" +
           std::to_string(r.SharePosition) + "|" + std::string(r.ShareText.View());
  });
  o.vat = Outcome([&] { return CalcVat(text, format); });
  // An infinite or NaN double leaves the field empty. This call and the next stand outside
  // Outcome, so an exception from formatting is not recorded as a result but leaves Run.
  if (std::isfinite(value)) o.formattedDouble = CheckedFormat(Extended::FromDouble(value), format);
  o.formattedBits = CheckedFormat(
      Extended::FromBits(steuer::testing::WithValidIntegerBit(significand, signExponent), signExponent),
      format);
  return o;
}

}  // namespace STEUER_SHIM_NAMESPACE
