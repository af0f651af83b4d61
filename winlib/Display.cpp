// SPDX-License-Identifier: MIT
#include "Display.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace winlib {
namespace {

QString Variable(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// "-platform NAME", or "--platform NAME", which Qt reads alike.
QString ArgumentPlatform(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform")
      return QString::fromLocal8Bit(argv[i + 1]);
  return {};
}

// Where Qt looks for its platform plugins.
bool WaylandPluginInstalled() {
  QStringList folders = Variable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts);
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
  const QString ownFolder = Variable("QT_QPA_PLATFORM_PLUGIN_PATH");
  for (const QString& folder : folders)
    if (QFileInfo::exists(folder + "/platforms/libqwayland-generic.so")) return true;
  return !ownFolder.isEmpty() && QFileInfo::exists(ownFolder + "/libqwayland-generic.so");
}

// The platforms asked for, as Qt reads them: tried in turn ("wayland;xcb"),
// each without its options ("xcb:dpi=96").
QStringList PlatformNames(const QString& platform) {
  QStringList names;
  for (const QString& entry : platform.split(';', Qt::SkipEmptyParts)) names << entry.section(':', 0, 0);
  return names;
}

// Wayland is the only display there is, or every platform named is one of
// Qt's Wayland platforms (wayland, wayland-egl, ...): nothing to fall back to.
bool WantsWayland(const DisplayEnvironment& e) {
  const QStringList names = PlatformNames(e.platform);
  if (names.isEmpty()) return e.display.isEmpty() && !e.waylandDisplay.isEmpty();
  return std::all_of(names.cbegin(), names.cend(), [](const QString& n) { return n.startsWith("wayland"); });
}

QString programName;
QString firstWarning;
QtMessageHandler qtHandler = nullptr;

void Fail(const QString& complaint) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(programName), qPrintable(complaint));
  std::fflush(stderr);
  std::_Exit(1);
}

// While Qt connects: its warnings are kept back, and the fatal error that
// follows a failed connection becomes one line naming the cause.
void WhileConnecting(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg)
    Fail("cannot open the window: " + (firstWarning.isEmpty() ? message.section('\n', 0, 0) : firstWarning));
  if (firstWarning.isEmpty() && type != QtDebugMsg && type != QtInfoMsg) firstWarning = message;
}

}  // namespace

DisplayEnvironment CurrentDisplayEnvironment(int argc, char** argv) {
  QString platform = ArgumentPlatform(argc, argv);
  if (platform.isEmpty()) platform = Variable("QT_QPA_PLATFORM");
  DisplayEnvironment e{platform, Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), false};
  // The plugin's folders are looked at only where Wayland is asked for, not
  // at every start on X11.
  e.waylandPlugin = WantsWayland(e) && WaylandPluginInstalled();
  return e;
}

QString MissingDisplay(const DisplayEnvironment& e) {
  if (WantsWayland(e) && !e.waylandPlugin) return "Wayland needs Qt's Wayland platform: install qt6-wayland";
  if (e.platform.isEmpty() && e.display.isEmpty() && e.waylandDisplay.isEmpty())
    return "no display: set DISPLAY or WAYLAND_DISPLAY";
  return {};
}

QString PlatformFor(const DisplayEnvironment& e) {
  if (e.platform.isEmpty() && e.display.isEmpty() && !e.waylandDisplay.isEmpty()) return "wayland";
  return {};
}

void RequireDisplay(int argc, char** argv) {
  programName = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString("steuer");
  const DisplayEnvironment environment = CurrentDisplayEnvironment(argc, argv);
  if (const QString missing = MissingDisplay(environment); !missing.isEmpty()) Fail(missing);
  if (const QString platform = PlatformFor(environment); !platform.isEmpty())
    qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
  qtHandler = qInstallMessageHandler(WhileConnecting);
}

void DisplayOpened() {
  qInstallMessageHandler(qtHandler);
  if (!firstWarning.isEmpty()) qWarning("%s", qPrintable(firstWarning));
  firstWarning.clear();
}

bool RunningOnWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

}  // namespace winlib
