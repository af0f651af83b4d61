// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/Output.h"
#include "table/Columns.h"

namespace cli {

using table::Mode;

// Appends the record of one amount, ending in "\n": for a wage the tax,
// social contributions, total, share position and share sentence, for a
// price the tax, tab-separated; for an amount that cannot be computed
// "error" and the message, escaped into one line of valid UTF-8, with the
// full stop the window shows; all of it by libsteuer. Returns whether the
// amount was computed.
bool AppendRecord(Output& out, Mode mode, std::string_view amount, char32_t separator);

// The record of an amount that was too long to be kept.
bool AppendTooLongRecord(Output& out);

}  // namespace cli
