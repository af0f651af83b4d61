// SPDX-License-Identifier: MIT
#pragma once

// Modal message boxes in tests: answered (or, when unexpected, reported and
// closed) instead of hanging the run.
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "winlib/MessageBox.h"

struct BoxSeen {
  bool shown = false;
  QString title;
  QString text;  // as the box shows it
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QRect frame;                         // where the box was shown
  QWindow* transientParent = nullptr;  // the window it was shown over, if any
  QImage windowIcon;                   // its title bar's icon, at 32 x 32
  QSize textArea;                      // the size of the text's view
};

// Wayland compositors place every window themselves: a program can neither
// choose nor learn its position there.
inline bool ProgramPlacesWindows() { return !QGuiApplication::platformName().startsWith("wayland"); }

// Generous limits that only end a hung test; every wait returns as soon as
// what it waits for has happened, so they cost nothing when all is well.
constexpr int kHungMs = 60000;

// Runs `trigger`, expecting exactly one modal message box; answers it with
// `answerKey` (Enter by default) and returns what it showed. Both timers
// belong to this call and stop with it, so a box of a later check is never
// answered or closed by this one.
// `inspect`, if given, sees the box before it is answered.
inline BoxSeen ExpectBox(const std::function<void()>& trigger, int answerKey = Qt::Key_Return,
                         const std::function<void(winlib::TMessageBox*)>& inspect = {}) {
  BoxSeen seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<winlib::TMessageBox*>(QApplication::activeModalWidget());
    if (!box || seen.shown) return;
    // Once the desktop shows it: a box answered before its compositor has
    // mapped it was never on the screen, and could not be seen there.
    if (!box->windowHandle() || !box->windowHandle()->isExposed()) return;
    seen = {true,
            box->windowTitle(),
            box->TextView()->toPlainText(),
            box->Icon(),
            box->frameGeometry(),
            box->windowHandle()->transientParent(),
            box->windowIcon().pixmap(32, 32).toImage(),
            box->TextView()->size()};
    if (inspect) inspect(box);
    QTest::keyClick(box, static_cast<Qt::Key>(answerKey));
  });
  QTimer hung;  // a box the answer did not close: close it rather than hang
  hung.setSingleShot(true);
  QObject::connect(&hung, &QTimer::timeout, [] {
    qWarning("a message box was still open after %d ms", kHungMs);
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  poll.start();
  hung.start(kHungMs);
  trigger();
  return seen;
}
