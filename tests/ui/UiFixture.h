// SPDX-License-Identifier: MIT
#pragma once

// Shared helpers for the window tests: the real TForm1 on Qt's offscreen
// platform, German regional settings, and modal boxes that are answered
// (or, when unexpected, reported and closed) instead of hanging the run.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "ui/Unit1.h"

struct BoxSeen {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  QRect frame;                         // where the box was shown
  QWindow* transientParent = nullptr;  // the window it was shown over, if any
};

// Wayland compositors place every window themselves: a program can neither
// choose nor learn its position there.
inline bool ProgramPlacesWindows() { return !QGuiApplication::platformName().startsWith("wayland"); }

// Runs `trigger`, expecting exactly one modal message box; answers it with
// `answerKey` (Enter by default) and returns what it showed.
inline BoxSeen ExpectBox(const std::function<void()>& trigger, int answerKey = Qt::Key_Return) {
  BoxSeen seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || seen.shown) return;
    seen = {true,
            box->windowTitle(),
            box->text(),
            box->icon(),
            box->textFormat(),
            box->frameGeometry(),
            box->windowHandle()->transientParent()};
    QTest::keyClick(box, static_cast<Qt::Key>(answerKey));
  });
  poll.start();
  QTimer::singleShot(5000, [] {  // fail fast rather than hang
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  trigger();
  poll.stop();
  return seen;
}

// A fresh main window, shown and active, for each test.
inline std::unique_ptr<TForm1> ShowForm(int dpi = 96) {
  auto form = std::make_unique<TForm1>(dpi);
  form->ShowMain();
  QApplication::setActiveWindow(form.get());
  if (!QTest::qWaitForWindowExposed(form.get())) qWarning("window not exposed");
  return form;
}

// Types text into the focused control, replacing its selection.
inline void Type(QWidget* control, const QString& text) { QTest::keyClicks(control, text); }
