// SPDX-License-Identifier: MIT
#include "AppIcon.h"

#include "steuer.xpm"

// Returns the compiled-in icon data, which callers borrow and must not free.
const char* const* AppIconXpm() { return steuer_xpm; }
