// SPDX-License-Identifier: MIT
// libFuzzer target over the calculations. The first byte picks the decimal
// separator; the rest is amount text, and its first bytes are also read as
// a double and as an extended value to format directly. Where both back
// ends are built, their outcomes must be the same, bit for bit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "CalcShim.h"

namespace {

constexpr char32_t kSeparators[] = {U',', U'.', U'\u066B', U'e'};

void Report(const char* name, const FuzzOutcome& o) {
  std::fprintf(stderr, "%s:\n  parsed %s\n  wage %s\n  vat %s\n  double %s\n  bits %s\n", name,
               o.parsed.c_str(), o.wage.c_str(), o.vat.c_str(), o.formattedDouble.c_str(),
               o.formattedBits.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char32_t separator = kSeparators[data[0] % std::size(kSeparators)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  unsigned char bytes[10] = {};
  std::memcpy(bytes, text.data(), text.size() < 10 ? text.size() : 10);
  double value;
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&value, bytes, sizeof value);
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&signExponent, bytes + 8, sizeof signExponent);

  const FuzzOutcome main = shim_default::Run(text, separator, value, significand, signExponent);
#ifdef STEUER_FUZZ_COMPARE
  const FuzzOutcome portable = shim_portable::Run(text, separator, value, significand, signExponent);
  if (!(main == portable)) {
    Report("x87", main);
    Report("portable", portable);
    std::abort();
  }
#else
  (void)main;
  (void)Report;
#endif
  return 0;
}
