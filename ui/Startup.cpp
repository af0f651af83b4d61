// SPDX-License-Identifier: MIT
#include "Startup.h"

#include "regional/Regional.h"

void FollowUserLanguage(winlib::TApplication& application) {
  application.SetQtLanguage(regional::MessagesLocale());
  // The reference stays valid because the handler is stored in the application it captures.
  application.SettingsChanged = [&application] { application.SetQtLanguage(regional::MessagesLocale()); };
}
