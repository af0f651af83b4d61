// SPDX-License-Identifier: MIT
#pragma once

// Calls for the WebAssembly module's script (web/npm/Glue.cpp), which
// reads the texts' lengths rather than look for their ends (a fifth of a
// call) and the levies' texts where they were written. Not exported by
// the shared library.
#include <steuer.h>

#include <cstdint>

#include "calc/Levies.h"

namespace libsteuer {

// The levies as the calculation leaves them, in place: the module's script
// reads each text where it was written, with no copy into a result.
steuer_kind WageLeviesInPlace(const char* text, size_t size, uint32_t separator, steuer::WageLevies& levies,
                              steuer::WageValues& values, steuer_failure** failure);

steuer_kind VatSized(const char* text, size_t size, uint32_t separator, steuer_vat_result* result,
                     steuer_failure** failure, std::uint8_t& textSize);

}  // namespace libsteuer
