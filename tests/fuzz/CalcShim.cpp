// SPDX-License-Identifier: MIT
// Built once per back end, in the namespace STEUER_SHIM_NAMESPACE. Besides
// reporting the outcomes it checks the invariants every back end keeps.
#include "CalcShim.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "common/ExtendedBits.h"

namespace STEUER_SHIM_NAMESPACE {
namespace {

using namespace steuer;

// Aborts rather than throws, so a broken invariant ends the run at once and cannot be taken by
// Outcome for a calculation's failure.
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continue a character.
// The separator U+066B is the two bytes D9 AB and counts once.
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
  try {
    // The text of a success, or the failure's kind and message, so that two back ends can be
    // compared as strings. An exception of another kind is not caught and leaves Run.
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
  // A NaN is the one value not equal to itself. Neither it nor an infinity is formatted.
  if (IsInf(value) || !(value == value)) return "not finite";
  const std::string text = FormatAmount(value, format);
  Check(CharacterCount(text) <= kMaxAmountTextCharacters, "formatted text longer than the limit");
  Extended again;
  try {
    again = ParseAmount(text, format);
  } catch (const EConvertError&) {
    // Check(false) aborts, so the code after the catch runs only with a value in `again`.
    Check(false, "formatted text is not read back");
  }
  // The texts are compared, not the bits: formatting may round, so the value read back may differ
  // from the first one.
  Check(FormatAmount(again, format) == text, "formatted text does not survive reading back");
  return text;
}

// Unlike ==, this finds a NaN equal to the same NaN and tells -0 from 0.
bool SameBits(double x, double y) {
  return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

// A wage among others gives the numbers, or the failure, of the call for it
// alone.
void CheckManyAsOne(std::string_view text, AmountFormat format) {
  // The text stands at rows 1 and 3, between and after other wages, so that anything carried over
  // from one row to the next would show.
  const std::string_view texts[] = {"1500,5", text, "2000", text};
  constexpr std::size_t kRows = std::size(texts);
  double wage[kRows], tax[kRows], social[kRows], total[kRows], share[kRows];
  std::int32_t position[kRows];
  const std::size_t failed = CalcWageNumbersMany(texts, format, {wage, tax, social, total, share, position});
  // A failed row is marked by a NaN wage, so the returned count must equal the number of NaNs, the
  // fixed wages included.
  Check(failed == static_cast<std::size_t>(std::count_if(std::begin(wage), std::end(wage),
                                                         [](double w) { return std::isnan(w); })),
        "the wages among others that fail are not counted as failed");
  WageNumbers one;
  bool alone = true;
  try {
    one = CalcWageNumbers(text, format);
  } catch (const EFailure&) {
    alone = false;
  }
  // Only the rows that hold the text. Row and single call agree when exactly one of "wage is NaN"
  // and "succeeded alone" is true.
  for (const std::size_t i : {1, 3}) {
    Check(std::isnan(wage[i]) != alone, "a wage among others fails otherwise than alone");
    if (!alone) continue;
    // Without a share, the row must hold this very quiet NaN, as SameBits compares its bits too,
    // and the position 0.
    const double oneShare = one.HasShare ? one.Values.Share : std::numeric_limits<double>::quiet_NaN();
    Check(SameBits(wage[i], one.Values.Wage) && SameBits(tax[i], one.Values.Tax) &&
              SameBits(social[i], one.Values.Social) && SameBits(total[i], one.Values.Total) &&
              SameBits(share[i], oneShare) && position[i] == (one.HasShare ? one.SharePosition : 0),
          "a wage among others differs");
  }
}

}  // namespace

// Each field of the outcome is filled independently, so a text that fails to parse still has the
// others compared. Broken invariants abort instead of appearing in the result.
FuzzOutcome Run(std::string_view text, char32_t separator, double value, std::uint64_t significand,
                std::uint16_t signExponent) {
  const AmountFormat format{separator};
  FuzzOutcome o;
  // The bits come first, so that back ends whose values differ are told apart even where both
  // format to the same text.
  o.parsed = Outcome([&] {
    const Extended parsed = ParseAmount(text, format);
    return BitsOf(parsed) + " " + CheckedFormat(parsed, format);
  });
  o.wage = Outcome([&] {
    const WageLevies r = CalcWageLevies(text, format);
    for (const AmountTextBuffer* t : {&r.SocialText, &r.TotalText})
      Check(CharacterCount(t->View()) <= kMaxAmountTextCharacters, "result text longer than the limit");
    if (r.HasShare) Check(r.SharePosition >= 0 && r.SharePosition <= 100, "share position outside the bar");
    // Joined into one string, so that a difference in any single field makes the outcomes unequal.
    return std::string(r.TaxText.View()) + "|" + std::string(r.SocialText.View()) + "|" +
           std::string(r.TotalText.View()) + "|" + std::to_string(r.HasShare) + "|" +
           std::to_string(r.SharePosition) + "|" + std::string(r.ShareText.View());
  });
  CheckManyAsOne(text, format);
  o.vat = Outcome([&] { return CalcVat(text, format); });
  // For a NaN or an infinity the field stays empty, on every back end alike.
  if (std::isfinite(value)) o.formattedDouble = CheckedFormat(Extended::FromDouble(value), format);
  // Arbitrary fuzz bits are first made a valid encoding: with exponent 0 the top significand bit
  // is cleared, with any other it is set. Exponent bits all ones still give an infinity or NaN,
  // reported as "not finite".
  o.formattedBits = CheckedFormat(
      Extended::FromBits(steuer::testing::WithValidIntegerBit(significand, signExponent), signExponent),
      format);
  return o;
}

}  // namespace STEUER_SHIM_NAMESPACE
