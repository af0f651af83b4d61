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
  // Qt Test ends a test function after 300 s, which the random walk's
  // 20,000 events under the sanitizers take on a machine eight times over
  // busy, though they advance. Hangs are caught where the desktop sessions
  // bound the whole program (STEUER_SESSION_SECONDS, with its stacks) and
  // by ctest's limit; a limit of Qt's own would only fail slow machines.
  setenv("QTEST_FUNCTION_TIMEOUT", "86400000", 0);
  setenv("LANG", "de_DE.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_NUMERIC");
  unsetenv("LC_MESSAGES");
  winlib::TApplication application(argc, argv);
  FollowUserLanguage(application);
  QTest::setMainSourcePath(__FILE__);
  return RunTests(argc, argv);
}
