// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace winlib {

// What decides where the window can open.
struct DisplayEnvironment {
  QString platform;        // QT_QPA_PLATFORM or -platform, if the user chose one
  QString display;         // DISPLAY: an X server
  QString waylandDisplay;  // WAYLAND_DISPLAY: a Wayland compositor
  bool waylandPlugin;      // Qt's Wayland platform (package qt6-wayland) is installed
};

DisplayEnvironment CurrentDisplayEnvironment(int argc, char** argv);

// In one line, what is missing for the window to open; empty when nothing
// is known to be.
QString MissingDisplay(const DisplayEnvironment& environment);

// The platform to ask Qt for: Wayland where it is the only display, since
// Qt would otherwise try an X server that is not there. Empty: Qt's choice.
QString PlatformFor(const DisplayEnvironment& environment);

// Prepares Qt for the display, or ends the program with one line on
// standard error and status 1 when it cannot open: before Qt starts when
// the environment names no usable display, else when Qt fails to connect
// to the one named (it would abort).
void RequireDisplay(int argc, char** argv);
// Qt has started: its messages go out as usual again.
void DisplayOpened();
// Qt has started on one of its Wayland platforms: the compositor places
// the windows, so a program can neither choose nor learn their positions.
bool RunningOnWayland();

}  // namespace winlib
