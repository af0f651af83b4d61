// SPDX-License-Identifier: MIT
#include "Form.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "Controls.h"
#include "Fonts.h"
#include "Frames.h"

namespace winlib {

namespace {

// MulDiv as the rounding of scaled values: a * b / c, rounded half away
// from zero.
int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  long long quotient = product / c;
  if (2 * std::llabs(product % c) >= std::llabs(c)) quotient += (product < 0) == (c < 0) ? 1 : -1;
  return static_cast<int>(quotient);
}

constexpr int kDesignDpi = 96;

// Screen-resolution scaling of a form designed at 96 dpi: the form's font
// follows the resolution; when its character cell then differs from the
// design's, positions and own fonts follow the cell's ratio k. An own font
// keeps its point size at the screen's resolution before k is applied, so
// its pixel height is scaled like a position: the design height times k.
struct FormScaling {
  FormScaling(const FormDescription& form, int screenDpi)
      : windowFontPixels(MulDiv(form.fontPixels, screenDpi, kDesignDpi)),
        numerator(screenDpi == kDesignDpi ? form.lineHeight
                                          : LineHeight(FaceFont(form.face.family, windowFontPixels))),
        denominator(form.lineHeight) {}
  int windowFontPixels;
  int numerator;    // the scaled font's line height
  int denominator;  // the design line height
  int Scale(int value) const { return MulDiv(value, numerator, denominator); }
  // Scales the edges, not the size.
  QRect Scale(const QRect& r) const {
    const int left = Scale(r.left()), top = Scale(r.top());
    return {left, top, Scale(r.left() + r.width()) - left, Scale(r.top() + r.height()) - top};
  }
};

}  // namespace

namespace {

// Qt's scroll area centres a focused control that does not fit the view
// with its margins, which hides the control's start and the captions
// before it; this one shows such a control from its left edge.
class FormScroller : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  bool focusNextPrevChild(bool next) override {
    if (!QWidget::focusNextPrevChild(next)) return false;
    if (QWidget* focused = focusWidget()) ShowFromStart(focused);
    return true;
  }

 private:
  static constexpr int kMargin = 50;  // Qt's own, around a control brought into view

  void ShowFromStart(QWidget* control) {
    ensureWidgetVisible(control, kMargin, kMargin);
    if (control->width() + 2 * kMargin <= viewport()->width()) return;
    const int left = control->mapTo(viewport(), QPoint(0, 0)).x();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - kMargin);
  }
};

}  // namespace

int ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? qRound(screen->logicalDotsPerInch()) : kDesignDpi;
}

TForm::TForm() : scroller_(new FormScroller(this)), client_(new QWidget) {
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(false);
  scroller_->setWidget(client_);
  scroller_->setFocusPolicy(Qt::NoFocus);
  setCentralWidget(scroller_);
  UseButtonFace();
  scroller_->viewport()->setBackgroundRole(QPalette::Window);
  client_->setBackgroundRole(QPalette::Window);
}

// The button-face colour of the current palette as the window's
// background; every other colour follows the palette by itself.
void TForm::UseButtonFace() {
  QPalette face = QApplication::palette(this);
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    face.setColor(group, QPalette::Window, face.color(group, QPalette::Button));
  setPalette(face);
}

void TForm::SystemSettingsChanged() {
  UseButtonFace();
  SettingsChanged();
}

namespace {

bool SameRow(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

// The widest a control's caption may be: a label's up to the next control
// to its right in its row (else the form's right edge), a button's inside
// its frame and clear of it.
int CaptionRoom(const ControlEntry& entry, std::span<const ControlEntry> description,
                const FormScaling& scaling) {
  // A button's frame and bevel take 4 pixels a side; one more keeps the
  // caption from touching them.
  constexpr int kButtonCaptionInset = 2 * 4 + 1;
  const QRect bounds = scaling.Scale(entry.bounds);
  if (entry.kind == ControlEntry::Kind::Button) return bounds.width() - kButtonCaptionInset;
  int end = 0;
  for (const ControlEntry& other : description) end = std::max(end, scaling.Scale(other.bounds).right() + 1);
  for (const ControlEntry& other : description) {
    const QRect next = scaling.Scale(other.bounds);
    if (next.left() > bounds.left() && SameRow(next, bounds)) end = std::min(end, next.left() - 1);
  }
  return end - bounds.left();
}

// Without the design's typeface another face stands in, often a wider one.
// The captions that share a design size then get the largest size, up to
// the scaled design size, at which each of them fits its room.
int FallbackPixels(int designPixels, const FormDescription& form, const FormScaling& scaling) {
  const std::span<const ControlEntry> description = form.controls;
  int pixels = scaling.Scale(designPixels);
  for (const ControlEntry& entry : description) {
    const bool captioned =
        entry.kind == ControlEntry::Kind::Label || entry.kind == ControlEntry::Kind::Button;
    if (entry.fontPixels != designPixels || !captioned || !*entry.content) continue;
    const QString caption = QString::fromUtf8(entry.content);
    const int room = CaptionRoom(entry, description, scaling);
    const auto width = [&](int size) {
      const QFont font = FaceFont(form.face.family, size, entry.bold);
      return QFontMetrics(font).horizontalAdvance(caption) + SyntheticBoldOffset(font);
    };
    while (pixels > 1 && width(pixels) > room) --pixels;
  }
  return pixels;
}

}  // namespace

void TForm::Load(const FormDescription& description, int dpi) {
  family_ = description.face.family;
  const bool faceFound = EnsureTypeface(description.face);
  const FormScaling scaling(description, dpi);
  setFont(FaceFont(family_, scaling.windowFontPixels));
  std::map<int, int> fontPixels;  // design size to the size shown
  for (const ControlEntry& entry : description.controls)
    if (entry.fontPixels > 0 && !fontPixels.contains(entry.fontPixels))
      fontPixels[entry.fontPixels] = faceFound ? scaling.Scale(entry.fontPixels)
                                               : FallbackPixels(entry.fontPixels, description, scaling);
  std::vector<std::pair<int, QWidget*>> tabOrder;
  for (const ControlEntry& entry : description.controls) {
    if (Named(entry.name)) throw EFormDescription(std::string(entry.name) + " is described twice");
    std::optional<QFont> font;
    if (entry.fontPixels > 0) font = FaceFont(family_, fontPixels[entry.fontPixels], entry.bold);
    QWidget* control = Create(entry, scaling.Scale(entry.bounds), font, description.fontPixels);
    control->setObjectName(entry.name);
    designedContent_[control] = QString::fromUtf8(entry.content);
    control->installEventFilter(this);
    if (entry.bind) entry.bind(*this, control);
    if (entry.tabOrder > 0) tabOrder.emplace_back(entry.tabOrder, control);
  }
  BindLabels(description.controls);
  std::sort(tabOrder.begin(), tabOrder.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
  UpdateScrollRange();
}

QWidget* TForm::Named(const char* name) const {
  return client_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

void TForm::BindLabels(std::span<const ControlEntry> description) {
  for (const ControlEntry& entry : description) {
    if (!entry.labelFor) continue;
    QWidget* field = Named(entry.labelFor);
    if (!field)
      throw EFormDescription(std::string(entry.name) + " names the missing control " + entry.labelFor);
    auto* label = qobject_cast<TLabel*>(Named(entry.name));
    if (!label) throw EFormDescription(std::string(entry.name) + " names a control but is no label");
    label->SetFocusControl(field);
  }
}

QString TForm::DesignedContent(QWidget* control) const { return designedContent_.value(control); }

// An own font is set before the control is placed, since some controls
// size themselves by their font.
QWidget* TForm::Create(const ControlEntry& entry, const QRect& bounds, const std::optional<QFont>& font,
                       int designFontPixels) {
  using Kind = ControlEntry::Kind;
  const QString content = QString::fromUtf8(entry.content);
  const auto placed = [&](auto* control) {
    if (font) control->setFont(*font);
    control->Place(bounds);
    return control;
  };
  switch (entry.kind) {
    case Kind::Label: {
      auto* label = new TLabel(client_);
      label->SetCaption(content);
      return placed(label);
    }
    case Kind::Edit:
    case Kind::ReadOnlyEdit: {
      auto* edit = new TEdit(content, client_);
      edit->setReadOnly(entry.kind == Kind::ReadOnlyEdit);
      return placed(edit);
    }
    case Kind::Button: {
      auto* button = new TButton(client_);
      button->setText(content);
      return placed(button);
    }
    case Kind::ProgressBar:
      return placed(new TProgressBar(client_));
    case Kind::TabbedNotebook: {
      auto* notebook = new TTabbedNotebook(client_);
      notebook->SetLoading(true);
      notebook->SetTabFont(FaceFont(family_, designFontPixels));  // the tab font is not scaled
      for (const QString& page : content.split('|')) notebook->AddPage(page);
      notebook->SetLoading(false);
      return placed(notebook);
    }
  }
  throw EFormDescription(std::string(entry.name) + " is of an unknown kind");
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

void TForm::setVisible(bool visible) {
  if (visible)
    QMainWindow::setVisible(true);
  else
    HideAfterLastFrame(*this, [this] { QMainWindow::setVisible(false); });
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
