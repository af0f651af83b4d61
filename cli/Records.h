// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

#include "calc/AmountText.h"
#include "cli/Output.h"
#include "table/Columns.h"

namespace cli {

using table::Mode;

inline namespace STEUER_BACKEND_NAMESPACE {

// Appends the record of one amount, ending in "\n": for a wage the tax,
// social contributions, total, share position and share sentence, for a
// price the tax, tab-separated; for an amount that cannot be computed
// "error" and the message, escaped into one line of valid UTF-8, with the
// full stop the window shows. An amount longer than steuer::kMaxAmountInputBytes
// is not read. Returns whether the amount was computed.
bool AppendRecord(Output& out, Mode mode, std::string_view amount, steuer::AmountFormat format);

// The record of an amount that was too long to be kept.
bool AppendTooLongRecord(Output& out);

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace cli
