// SPDX-License-Identifier: MIT
#include "Form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "Controls.h"
#include "Fonts.h"

namespace winlib {

int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  long long quotient = product / c;
  if (2 * std::llabs(product % c) >= std::llabs(c)) quotient += (product < 0) == (c < 0) ? 1 : -1;
  return static_cast<int>(quotient);
}

FormScaling::FormScaling(int designFontPixels, int designLineHeight, int screenDpi)
    : windowFontPixels(MulDiv(designFontPixels, screenDpi, 96)),
      numerator(screenDpi == 96 ? designLineHeight : LineHeight(TahomaFont(windowFontPixels))),
      denominator(designLineHeight) {}

int FormScaling::Scale(int value) const { return MulDiv(value, numerator, denominator); }

QRect FormScaling::Scale(const QRect& r) const {
  const int left = Scale(r.left()), top = Scale(r.top());
  return {left, top, Scale(r.left() + r.width()) - left, Scale(r.top() + r.height()) - top};
}

int ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

namespace {
constexpr int kDesignFontPixels = 11;  // Tahoma 8 pt at 96 dpi
constexpr int kDesignLineHeight = 13;  // its character cell
constexpr int kEditFrame = 8;          // an edit's height beyond its font's cell
}  // namespace

TForm::TForm() : scroller_(new QScrollArea(this)), client_(new QWidget) {
  EnsureTahoma();
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(false);
  scroller_->setWidget(client_);
  scroller_->setFocusPolicy(Qt::NoFocus);
  setCentralWidget(scroller_);
  // The button-face colour as the window's background.
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  scroller_->viewport()->setBackgroundRole(QPalette::Window);
  client_->setBackgroundRole(QPalette::Window);
}

void TForm::Load(std::span<const ControlEntry> description, int dpi) {
  const FormScaling scaling(kDesignFontPixels, kDesignLineHeight, dpi);
  setFont(TahomaFont(scaling.windowFontPixels));
  std::vector<std::pair<int, QWidget*>> tabOrder;
  for (const ControlEntry& entry : description) {
    QWidget* control = Create(entry, scaling);
    control->setObjectName(entry.name);
    control->installEventFilter(this);
    if (entry.tabOrder > 0) tabOrder.emplace_back(entry.tabOrder, control);
  }
  for (const ControlEntry& entry : description) {
    if (entry.labelFor)
      Find<TLabel>(entry.name)->SetFocusControl(client_->findChild<QWidget*>(entry.labelFor));
  }
  std::sort(tabOrder.begin(), tabOrder.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
  UpdateScrollRange();
}

QWidget* TForm::Create(const ControlEntry& entry, const FormScaling& scaling) {
  using Kind = ControlEntry::Kind;
  const QRect bounds = scaling.Scale(entry.bounds);
  const QString content = QString::fromUtf8(entry.content);
  QWidget* control = nullptr;
  switch (entry.kind) {
    case Kind::Label: {
      auto* label = new TLabel(client_);
      label->SetCaption(content);
      control = label;
      break;
    }
    case Kind::Edit:
    case Kind::ReadOnlyEdit: {
      auto* edit = new TEdit(content, client_);
      edit->setReadOnly(entry.kind == Kind::ReadOnlyEdit);
      control = edit;
      break;
    }
    case Kind::Button: {
      auto* button = new TButton(client_);
      button->setText(content);
      control = button;
      break;
    }
    case Kind::ProgressBar:
      control = new TProgressBar(client_);
      break;
    case Kind::TabbedNotebook: {
      auto* notebook = new TTabbedNotebook(client_);
      notebook->SetLoading(true);
      notebook->SetTabFont(TahomaFont(kDesignFontPixels));  // the tab font is not scaled
      for (const QString& page : content.split('|')) notebook->AddPage(page);
      notebook->SetLoading(false);
      control = notebook;
      break;
    }
  }
  if (entry.fontPixels > 0) control->setFont(TahomaFont(scaling.Scale(entry.fontPixels), entry.bold));
  control->move(bounds.topLeft());
  if (entry.kind == Kind::Edit || entry.kind == Kind::ReadOnlyEdit)
    control->resize(bounds.width(), LineHeight(control->font()) + kEditFrame);
  else if (entry.kind != Kind::Label)
    control->resize(bounds.size());
  return control;
}

void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight) {
  move(left, top);
  resize(clientWidth, clientHeight + menuBar()->sizeHint().height());
}

void TForm::ShowMain() {
  show();
  if (activeControl_) {
    // The window may not be active yet, so the edit's text is selected here
    // rather than left to its focus-in.
    activeControl_->setFocus();
    if (auto* edit = qobject_cast<TEdit*>(activeControl_.data())) edit->selectAll();
  }
}

// The scroll range is the extent of the visible controls.
void TForm::UpdateScrollRange() {
  QRect extent(0, 0, 0, 0);
  for (QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!control->isHidden()) extent = extent.united(control->geometry());
  client_->resize(extent.right() + 1, extent.bottom() + 1);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
      if (watched->parent() == client_) UpdateScrollRange();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace winlib
