// SPDX-License-Identifier: MIT
#pragma once

#include "winlib/Application.h"

// What the program sets up before its window: the floating-point
// environment the calculations expect, and the failure report's text (the
// failure's whole message and the full stop rule), with the environment put
// back after every error box.
void PrepareCalculations(winlib::TApplication& application);

// Qt's own texts in the user's language, now and after every change of the
// system's settings.
void FollowUserLanguage(winlib::TApplication& application);
