// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QMessageBox>

class QTextEdit;

namespace winlib {

// A modal message box with an optional icon, a plain text and one "OK"
// button that Enter and Esc both press. The text wraps within half the
// screen's width, inside a word too, and scrolls where it would be taller
// than the screen; every character can be selected and copied.
//
// Placement: the box is transient for its owner's window, so a compositor
// that places windows itself (Wayland) puts it over that window; where the
// program places its windows, the box is centred on the screen.
class TMessageBox : public QDialog {
  Q_OBJECT
 public:
  TMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* owner);

  QMessageBox::Icon Icon() const { return icon_; }
  QString Text() const { return text_; }
  QTextEdit* TextView() const { return view_; }

 protected:
  void setVisible(bool visible) override;

 private:
  void SizeToText();

  QMessageBox::Icon icon_;
  QString text_;
  QTextEdit* view_;
};

}  // namespace winlib
