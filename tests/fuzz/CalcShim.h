// SPDX-License-Identifier: MIT
#pragma once

// Each back end's calculations behind one plain interface (no number type
// in it), so that a single fuzz target can run both and compare them.
#include <cstdint>
#include <string>
#include <string_view>

// What the calculations make of one input, as text: values as their bits,
// failures as their kind and message.
struct FuzzOutcome {
  std::string parsed, wage, vat, formattedDouble, formattedBits;
  bool operator==(const FuzzOutcome&) const = default;
};

#define STEUER_DECLARE_SHIM(name)                                                                     \
  namespace name {                                                                                    \
  FuzzOutcome Run(std::string_view text, char32_t separator, double value, std::uint64_t significand, \
                  std::uint16_t signExponent);                                                        \
  }
STEUER_DECLARE_SHIM(shim_default)
STEUER_DECLARE_SHIM(shim_portable)
