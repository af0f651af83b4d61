// SPDX-License-Identifier: MIT
// libFuzzer target over the calculations. The first byte picks the decimal
// separator; the rest is amount text, and its first bytes are also read as
// a double and as an extended value to format directly.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"

namespace {

using namespace steuer;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// FormatAmount's text is short, reads back, and writes again identically.
void CheckFormatted(long double value) {
  if (!std::isfinite(value)) return;
  const std::string text = FormatAmount(value);
  Check(CharacterCount(text) <= 23, "formatted text longer than 23 characters");
  long double again = 0;
  try {
    again = ParseAmount(text);
  } catch (const EConvertError&) {
    Check(false, "formatted text is not read back");
  }
  Check(FormatAmount(again) == text, "formatted text does not survive reading back");
}

// Only the three failure kinds may come out of a calculation.
template <typename F>
void ExpectOnlyOurFailures(F&& calculation) {
  try {
    calculation();
  } catch (const EConvertError&) {
  } catch (const EOverflow&) {
  } catch (const EInvalidOp&) {
  }
}

void CheckWage(std::string_view text) {
  ExpectOnlyOurFailures([&] {
    const WageLevies r = CalcWageLevies(text);
    for (const std::string* t : {&r.SocialText, &r.TotalText})
      Check(CharacterCount(*t) <= 23, "result text longer than 23 characters");
    if (r.HasShare) Check(r.SharePosition >= 0 && r.SharePosition <= 100, "share position outside the bar");
  });
  ExpectOnlyOurFailures([&] { CalcVat(text); });
}

constexpr char32_t kSeparators[] = {U',', U'.', U'\u066B', U'e'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  SetDecimalSeparator(kSeparators[data[0] % std::size(kSeparators)]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  ExpectOnlyOurFailures([&] { CheckFormatted(ParseAmount(text)); });
  CheckWage(text);

  if (text.size() >= 10) {
    double d;
    std::memcpy(&d, text.data(), sizeof d);
    CheckFormatted(d);
    std::uint64_t significand;
    std::int16_t exponent;
    std::memcpy(&significand, text.data(), sizeof significand);
    std::memcpy(&exponent, text.data() + 8, sizeof exponent);
    CheckFormatted(std::ldexp(static_cast<long double>(significand), exponent % 16500));
  }
  return 0;
}
