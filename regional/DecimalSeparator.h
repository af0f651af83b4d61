// SPDX-License-Identifier: MIT
#pragma once

namespace regional {

// The user's decimal separator, from the locale named by LC_ALL, LC_NUMERIC
// or LANG (the first one set). "." when no locale is named, it is unknown, or
// its separator is not exactly one character that
// steuer::UsableDecimalSeparator allows.
char32_t DecimalSeparator();

}  // namespace regional
