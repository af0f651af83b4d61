// SPDX-License-Identifier: MIT
// The page's calculations: what a press of the button computes, for the
// script to show. One calculation at a time; its texts stay readable until
// the next one.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/Failures.h"
#include "calc/Levies.h"
#include "identity/Identity.h"

namespace {

// What a calculation produced; a zero wage has its amounts and a failure.
enum Outcome : int {
  kAmounts = 1,  // tax (the VAT on the VAT page), social contributions, total
  kShare = 2,    // share position and sentence
  kFailure = 4,  // the failure's text, as the error dialog shows it
};

enum Field : int { kTax, kSocial, kTotal, kShareText, kFailureText, kFieldCount };

struct Calculation {
  std::string fields[kFieldCount];
  int sharePosition = 0;
};

Calculation last;
std::string input;

int CalculateWage(steuer::AmountFormat format) {
  const steuer::WageLevies r = steuer::CalcWageLevies(input, format);
  last.fields[kTax] = r.TaxText.View();
  last.fields[kSocial] = r.SocialText.View();
  last.fields[kTotal] = r.TotalText.View();
  // The share of a zero wage is undefined: its amounts are shown, and the
  // failure is reported as for any other.
  if (!r.HasShare) throw steuer::EInvalidOp();
  last.fields[kShareText] = r.ShareText.View();
  last.sharePosition = r.SharePosition;
  return kAmounts | kShare;
}

int CalculateVat(steuer::AmountFormat format) {
  last.fields[kTax] = steuer::CalcVat(input, format);
  return kAmounts;
}

}  // namespace

extern "C" {

// Room for the amount text of `size` bytes, which the script writes in UTF-8
// before calling steuer_calculate.
EMSCRIPTEN_KEEPALIVE char* steuer_input(std::size_t size) {
  input.resize(size);
  return input.data();
}

// Calculates the page's amount (0 the wage page, 1 the VAT page) with the
// decimal separator given as a code point; returns Outcome bits.
EMSCRIPTEN_KEEPALIVE int steuer_calculate(int vatPage, std::uint32_t separator) {
  last = {};
  int outcome = 0;
  try {
    const steuer::AmountFormat format{static_cast<char32_t>(separator)};
    outcome = vatPage ? CalculateVat(format) : CalculateWage(format);
  } catch (const steuer::EFailure& failure) {
    if (!last.fields[kTax].empty()) outcome |= kAmounts;
    last.fields[kFailureText] = steuer::FailureReportText(failure.Message());
    outcome |= kFailure;
  }
  return outcome;
}

EMSCRIPTEN_KEEPALIVE const char* steuer_field(int field) { return last.fields[field].data(); }
EMSCRIPTEN_KEEPALIVE std::size_t steuer_field_size(int field) { return last.fields[field].size(); }
EMSCRIPTEN_KEEPALIVE int steuer_share_position() { return last.sharePosition; }
EMSCRIPTEN_KEEPALIVE const char* steuer_info_text() { return STEUER_INFO_TEXT; }

}  // extern "C"
