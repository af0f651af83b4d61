// SPDX-License-Identifier: MIT
#include "MessageBox.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

#include "Display.h"
#include "Frames.h"

namespace winlib {
namespace {

QStyle::StandardPixmap PixmapOf(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Information:
      return QStyle::SP_MessageBoxInformation;
    case QMessageBox::Warning:
      return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical:
      return QStyle::SP_MessageBoxCritical;
    default:
      return QStyle::SP_MessageBoxQuestion;
  }
}

QRect AvailableGeometry(const QWidget* widget) {
  const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

TMessageBox::TMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr), icon_(icon), text_(text), view_(new QTextEdit(this)) {
  setWindowTitle(title);
  setWindowModality(Qt::ApplicationModal);
  setSizeGripEnabled(false);

  // A read-only text view rather than a label: a label wraps only between
  // words and cannot scroll.
  view_->setObjectName("MessageText");
  view_->setReadOnly(true);
  view_->setAcceptRichText(false);
  view_->setPlainText(text);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view_->viewport()->setBackgroundRole(QPalette::Window);
  view_->viewport()->setAutoFillBackground(false);
  view_->setFocusPolicy(Qt::ClickFocus);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setDefault(true);
  ok->setFocus();
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  if (icon != QMessageBox::NoIcon) {
    auto* picture = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(style()->standardIcon(PixmapOf(icon), nullptr, this).pixmap(size, size));
    picture->setAlignment(Qt::AlignTop);
    row->addWidget(picture);
  }
  row->addWidget(view_);
  auto* column = new QVBoxLayout(this);
  column->addLayout(row);
  column->addWidget(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);
  SizeToText();
}

// The text's own width up to half the screen's; its height up to what
// leaves the box on the screen, beyond which it scrolls. Measured on a
// copy of the view's document, which a widget lays out only lazily.
void TMessageBox::SizeToText() {
  const QRect screen = AvailableGeometry(this);
  const QFontMetrics metrics(view_->font());
  int longest = 0;
  for (const QString& line : text_.split('\n')) longest = std::max(longest, metrics.horizontalAdvance(line));
  QTextDocument measure;
  measure.setDefaultFont(view_->font());
  measure.setDefaultTextOption(view_->document()->defaultTextOption());
  measure.setDocumentMargin(view_->document()->documentMargin());
  measure.setPlainText(text_);
  // One pixel more for the caret at a line's end, which would wrap it.
  const int natural = longest + static_cast<int>(std::ceil(2 * measure.documentMargin())) + 1;
  const int width = std::min(natural, screen.width() / 2);
  measure.setTextWidth(width);
  const int height = static_cast<int>(std::ceil(measure.size().height()));
  const int highest = screen.height() * 2 / 3;
  if (height <= highest) {
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setFixedSize(width, height);
  } else {
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->setFixedSize(width + view_->verticalScrollBar()->sizeHint().width(), highest);
  }
}

// Placed before it is shown, so that it never appears elsewhere first.
void TMessageBox::setVisible(bool visible) {
  if (visible && !RunningOnWayland()) {
    ensurePolished();  // the style's margins count towards the size
    layout()->activate();
    adjustSize();
    winId();  // the window's frame, where the platform knows it already
    const QRect frame = frameGeometry();
    move(AvailableGeometry(this).center() - frame.center() + frame.topLeft());
  }
  if (visible)
    QDialog::setVisible(true);
  else
    HideAfterLastFrame(*this, [this] { QDialog::setVisible(false); });
}

}  // namespace winlib
