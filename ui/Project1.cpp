// SPDX-License-Identifier: MIT
// Program entry: application object, main window, message loop.
#include <QGuiApplication>

#include "Startup.h"
#include "Unit1.h"
#include "identity/Identity.h"
#include "winlib/Application.h"

int main(int argc, char** argv) {
  winlib::TApplication application(argc, argv);
  FollowUserLanguage(application);
  // Lets desktops match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(STEUER_APP_ID);
  application.CreateForm<TForm1>();
  return application.Run();
}
