// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>

#include "DecimalSeparator.h"

namespace regional {

// The locale of the user's messages, named by LC_ALL, LC_MESSAGES or LANG
// (the first one set); "C" when none is.
QLocale MessagesLocale();

}  // namespace regional
