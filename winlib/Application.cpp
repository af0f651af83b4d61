// SPDX-License-Identifier: MIT
#include "Application.h"

#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>

#include "Accessibility.h"
#include "Display.h"
#include "Form.h"
#include "MessageBox.h"

namespace winlib {

TApplication* Application = nullptr;

QString ExceptionText(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown failure");
  }
}

QString ApplicationTitleFromFileName(const QString& fileName) {
  QString title = QFileInfo(fileName).fileName();
  const qsizetype dot = title.indexOf('.');
  if (dot >= 0) title.truncate(dot);
  if (title.isEmpty()) return title;
  const qsizetype firstLength = title.at(0).isHighSurrogate() && title.size() > 1 ? 2 : 1;
  return title.left(firstLength) + title.mid(firstLength).toLower();
}

TApplication::TApplication(int& argc, char** argv) {
  Application = this;
  // The form scales itself for the screen's resolution; Qt must not as well.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  RequireDisplay(argc, argv);
  qt_ = std::make_unique<QApplication>(argc, argv);
  DisplayOpened();
  title_ = ApplicationTitleFromFileName(QCoreApplication::applicationFilePath());
  qt_->installEventFilter(this);
  InstallAccessibility();
}

// Qt 6.4's Wayland client handles the compositor's frame callbacks on a
// thread of its own, which can still be inside a window's handler when the
// window is freed; it then never ends, and Qt's teardown waits for it
// forever. A hidden window has dropped its callback, so every window is
// hidden, and the events of hiding handled, before any is freed.
void HideWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::processEvents();
}

TApplication::~TApplication() {
  if (qt_) HideWindows();
  delete mainForm_;
  if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
  qtTranslator_.reset();
  // Qt 6.4's Wayland teardown can also wait forever for its own event
  // threads, which wait on each other (seen in wl_display_read_events).
  // Its windows are gone and the process is ending: the connection is left
  // to the process's end, still reachable, so no leak is reported.
  if (qt_ && RunningOnWayland()) {
    static QApplication* const keptToTheEnd = qt_.release();
    static_cast<void>(keptToTheEnd);
  }
  qt_.reset();
  Application = nullptr;
}

int TApplication::Run() {
  if (mainForm_) mainForm_->ShowMain();
  return QApplication::exec();
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::LocaleChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ThemeChange:
      if (watched == qt_.get()) {
        if (SettingsChanged) SettingsChanged();
        for (QWidget* window : QApplication::topLevelWidgets())
          if (auto* form = dynamic_cast<TForm*>(window)) form->SystemSettingsChanged();
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void TApplication::SetQtLanguage(const QLocale& locale) {
  if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
  qtTranslator_ = std::make_unique<QTranslator>();
  if (qtTranslator_->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qtTranslator_.get());
}

// The window the failure came from: the active one, else the one with the
// focus, else the main form, else any form that is shown.
QWidget* TApplication::BoxOwner() const {
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (QWidget* focus = QApplication::focusWidget()) return focus->window();
  if (mainForm_) return mainForm_;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (dynamic_cast<TForm*>(window) && window->isVisible()) return window;
  return nullptr;
}

// The message is echoed user input, so it is shown as plain text.
void TApplication::ShowException(std::exception_ptr failure) noexcept {
  try {
    TMessageBox box(QMessageBox::Critical, title_, ExceptionText(failure), BoxOwner());
    box.setObjectName("ErrorBox");
    box.exec();
  } catch (...) {
  }
}

}  // namespace winlib
