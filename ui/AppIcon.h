// SPDX-License-Identifier: MIT
#pragma once

// The program's icon, 32 × 32 in 8 colours. It is compiled in as XPM so that
// showing it needs neither a resource lookup nor an image-format plugin.
const char* const* AppIconXpm();
