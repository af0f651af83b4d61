// SPDX-License-Identifier: MIT
// Entry of the window tests: the program's own application object, pinned
// to the offscreen platform and German regional settings.
#include <QTest>
#include <cstdlib>

#include "ui/Startup.h"
#include "winlib/Application.h"

// Defined by each test program.
int RunTests(int argc, char** argv);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("LANG", "de_DE.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_NUMERIC");
  unsetenv("LC_MESSAGES");
  winlib::TApplication application(argc, argv);
  PrepareCalculations(application);
  FollowUserLanguage(application);
  QTest::setMainSourcePath(__FILE__);
  return RunTests(argc, argv);
}
