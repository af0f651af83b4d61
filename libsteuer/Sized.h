// SPDX-License-Identifier: MIT
#pragma once

// Calls of the interface that also tell the lengths of the texts they
// wrote, for the WebAssembly module's script (web/npm/Glue.cpp): looking
// for each text's end costs it a fifth of a call. Not exported by the
// shared library.
#include <steuer.h>

#include <cstdint>

namespace libsteuer {

struct WageTextSizes {
  std::uint8_t tax, social, total;
  std::uint8_t shareAmount;  // the share's text without its suffix; 0 without a share
};

steuer_kind WageLeviesSized(const char* text, size_t size, uint32_t separator, steuer_wage_result* result,
                            steuer_failure** failure, WageTextSizes& sizes);

steuer_kind VatSized(const char* text, size_t size, uint32_t separator, steuer_vat_result* result,
                     steuer_failure** failure, std::uint8_t& textSize);

}  // namespace libsteuer
