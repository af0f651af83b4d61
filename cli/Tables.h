// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>

#include "table/Table.h"

namespace cli {

// Writes each file ("-": standard input; none: standard input) as a table
// with its results (a libsteuer list session) to standard output, one after
// the other, and tells on standard error how a file was read where that
// was not plain (Windows-1252 taken for want of UTF-8), and which option
// would read amounts that failed. A file that cannot be opened or worked
// out is told and the next one goes on. Returns the worst status of them:
// 0, 1 when a row failed, 2 when a table cannot be worked out (no table,
// its layout cannot be told, or it is standard output's own file), 3 when
// a file cannot be opened. A failed read or write throws IoError.
int RunTables(const table::TableOptions& options, std::span<const std::string> files);

}  // namespace cli
