// SPDX-License-Identifier: MIT
#pragma once

// Shared helpers for the window tests: the real TForm1 on Qt's offscreen
// platform, German regional settings, and the message boxes' helpers.
#include <QApplication>
#include <QTest>
#include <memory>

#include "common/MessageBoxes.h"
#include "ui/Unit1.h"
#include "winlib/Application.h"

// Empty when a box appeared where it belongs: over `window` where the
// compositor places windows, else centred on the screen.
inline QString Misplaced(const BoxSeen& box, const QWidget& window) {
  if (!ProgramPlacesWindows())
    return box.transientParent == window.windowHandle() ? QString() : QString("not transient for the window");
  const QPoint off = box.frame.center() - QGuiApplication::primaryScreen()->availableGeometry().center();
  return off.manhattanLength() <= 2 ? QString() : QString("off centre by %1,%2").arg(off.x()).arg(off.y());
}

// Hidden before it is freed, as the application does with its windows at
// the end.
struct HideThenDelete {
  void operator()(TForm1* form) const {
    winlib::HideWindows();
    delete form;
  }
};
using ShownForm = std::unique_ptr<TForm1, HideThenDelete>;

// A fresh main window, shown and active, for each test.
inline ShownForm ShowForm(int dpi = 96) {
  ShownForm form(new TForm1(dpi));
  form->ShowMain();
  QApplication::setActiveWindow(form.get());
  if (!QTest::qWaitForWindowExposed(form.get(), kHungMs)) qWarning("window not exposed");
  return form;
}

// Types text into the focused control, replacing its selection.
inline void Type(QWidget* control, const QString& text) { QTest::keyClicks(control, text); }
