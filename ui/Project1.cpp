// SPDX-License-Identifier: MIT
// Program entry: application object, main window, message loop.
#include <QGuiApplication>

#include "Startup.h"
#include "Unit1.h"
#include "winlib/Application.h"

int main(int argc, char** argv) {
  winlib::TApplication application(argc, argv);
  PrepareCalculations(application);
  FollowUserLanguage(application);
  // Lets desktops match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName("de.kelvora.steuer");
  application.CreateForm<TForm1>();
  return application.Run();
}
