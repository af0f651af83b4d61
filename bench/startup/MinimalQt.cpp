// SPDX-License-Identifier: MIT
// Baselines for the start-up benchmark: the smallest Qt Widgets program that
// shows a main window, and (MINIMAL_WITH_TEXT) the same with one line of text,
// which is the first point where Qt loads fontconfig and a font.
#include <QApplication>
#include <QMainWindow>
#ifdef MINIMAL_WITH_TEXT
#include <QLabel>
#endif

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
#ifdef MINIMAL_WITH_TEXT
  window.setCentralWidget(new QLabel("Lohn/Gehalt"));
#endif
  window.show();
  return application.exec();
}
