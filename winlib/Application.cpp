// SPDX-License-Identifier: MIT
#include "Application.h"

#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>

#include "Accessibility.h"
#include "Form.h"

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
  qt_ = std::make_unique<QApplication>(argc, argv);
  title_ = ApplicationTitleFromFileName(QCoreApplication::applicationFilePath());
  qt_->installEventFilter(this);
  InstallAccessibility();
}

TApplication::~TApplication() {
  delete mainForm_;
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
      if (watched == qt_.get())
        for (QWidget* window : QApplication::topLevelWidgets())
          if (auto* form = dynamic_cast<TForm*>(window)) form->SettingsChanged();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

// The message is echoed user input, so it is shown as plain text.
void TApplication::ShowException(std::exception_ptr failure) noexcept {
  try {
    const QString text = FailureText ? FailureText(failure) : ExceptionText(failure);
    QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok,
                    QApplication::activeWindow() ? QApplication::activeWindow() : mainForm_);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName("ErrorBox");
    box.exec();
  } catch (...) {
  }
  if (AfterFailure) AfterFailure();
}

}  // namespace winlib
