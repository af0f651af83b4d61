// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>

namespace regional {

// The user's decimal separator, from the locale named by LC_ALL, LC_NUMERIC
// or LANG (the first one set), using Qt's locale data so it works without
// generated system locales. "." when no locale is named, it is unknown, or
// its separator is not exactly one character.
char32_t DecimalSeparator();

// The locale of the user's messages, named by LC_ALL, LC_MESSAGES or LANG
// (the first one set); "C" when none is.
QLocale MessagesLocale();

}  // namespace regional
