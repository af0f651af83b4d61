// SPDX-License-Identifier: MIT
#pragma once

#include "winlib/Application.h"

// Qt's own texts in the user's language, now and after every change of the
// system's settings.
void FollowUserLanguage(winlib::TApplication& application);
