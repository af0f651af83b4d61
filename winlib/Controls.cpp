// SPDX-License-Identifier: MIT
#include "Controls.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QValidator>
#include <algorithm>

#include "Accessibility.h"
#include "Fonts.h"

namespace winlib {

// --- TLabel -----------------------------------------------------------------

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
  MeasureFont();
  AutoSize();
}

void TLabel::SetCaption(const QString& caption) {
  setText(caption);
  AutoSize();
  // Qt tells screen readers of the label's new name, not of its field's.
  if (buddy()) {
    QAccessibleEvent event(buddy(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void TLabel::AutoSize() {
  const int width = text().isEmpty() ? 0 : QFontMetrics(font()).horizontalAdvance(text()) + boldOffset_;
  resize(width, cellHeight_);
}

// The cell is read from the font's tables, so only once per font.
void TLabel::MeasureFont() {
  cellHeight_ = LineHeight(font());
  boldOffset_ = SyntheticBoldOffset(font());
}

void TLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    MeasureFont();
    AutoSize();
  }
  QLabel::changeEvent(event);
}

void TLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  for (int offset = 0; offset <= boldOffset_; ++offset)
    painter.drawText(rect().translated(offset, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text());
}

// --- TEdit ------------------------------------------------------------------

namespace {
// Every change of an edit's text passes here, however it was made (typed,
// pasted, dropped, set). A single line cannot hold a line break: those at
// the text's start and end are dropped (a copied cell ends in one), and
// each one inside it (CR LF, CR or LF) becomes a blank, so that two pasted
// cells stay two values, which the calculation rejects, rather than
// merging into one number.
class NoLineBreaks : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& text, int& position) const override {
    const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    if (std::none_of(text.cbegin(), text.cend(), isBreak)) return Acceptable;
    qsizetype start = 0, end = text.size();
    while (end > 0 && isBreak(text[end - 1])) --end;
    while (start < end && isBreak(text[start])) ++start;
    QString kept;
    qsizetype keptPosition = 0;  // the caret stays after the same character
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (i == position) keptPosition = kept.size();
      if (i < start || i >= end) continue;
      if (text[i] == u'\r' && i + 1 < end && text[i + 1] == u'\n') continue;  // one break: its LF turns
      kept += isBreak(text[i]) ? QChar(u' ') : text[i];
    }
    if (position >= text.size()) keptPosition = kept.size();
    text = kept;
    position = static_cast<int>(keptPosition);
    return Acceptable;
  }
};
}  // namespace

TEdit::TEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  setValidator(new NoLineBreaks(this));
}

void TEdit::SetText(const QString& text) {
  setText(text);
  // A field being typed in keeps its caret after the text, so that typing
  // goes on from there.
  if (!hasFocus()) setCursorPosition(0);
}

void TEdit::Place(const QRect& bounds) {
  // Above and below the text: the sunken frame's two pixels and a margin of
  // two, as a single-line field of the described height (21 for a 13-pixel
  // cell) has them.
  constexpr int kFrameAndMargin = 2 * (2 + 2);
  setGeometry(bounds.left(), bounds.top(), bounds.width(), LineHeight(font()) + kFrameAndMargin);
}

void TEdit::focusInEvent(QFocusEvent* event) {
  const QuietCaret quiet(this);
  QLineEdit::focusInEvent(event);
}

// --- TAnnouncer -------------------------------------------------------------

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
  hide();
}

// A notification that appears is spoken by screen readers.
void TAnnouncer::Announce(const QString& text) {
  hide();
  setAccessibleName(text);
  if (!text.isEmpty()) show();
}

// --- TButton ----------------------------------------------------------------

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  // Without autoDefault a push button in a main window ignores Enter.
  setAutoDefault(true);
  setFocusPolicy(Qt::StrongFocus);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const auto chorded = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  if (enter && (event->modifiers() & chorded)) {
    event->ignore();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void TButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  if (hasFocus()) option.features |= QStyleOptionButton::DefaultButton;
  painter.drawControl(QStyle::CE_PushButton, option);
}

// --- TProgressBar -----------------------------------------------------------

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  setValue(0);
  setOrientation(Qt::Horizontal);
  setTextVisible(false);
  setFocusPolicy(Qt::NoFocus);
}

// A sunken frame filled with separate blocks up to the position; Qt's
// styles draw the bar smooth.
void TProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.state |= QStyle::State_Sunken;
  frame.lineWidth = 1;
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
  const QRect inside = rect().adjusted(2, 2, -2, -2);
  const int span = maximum() - minimum();
  if (span <= 0 || inside.isEmpty()) return;
  const int filled = static_cast<int>(static_cast<long long>(inside.width()) * (value() - minimum()) / span);
  const int block = std::max(2, inside.height() * 2 / 3), gap = 2;
  for (int x = 0; x < filled; x += block + gap)
    painter.fillRect(inside.left() + x, inside.top(), std::min(block, filled - x), inside.height(),
                     palette().color(QPalette::Highlight));
}

// --- TTabbedNotebook --------------------------------------------------------

// Qt's tab bar, with its selections routed through the notebook's OnChange.
class TTabbedNotebook::TabBar : public QTabBar {
 public:
  explicit TabBar(TTabbedNotebook* notebook) : QTabBar(notebook), notebook_(notebook) {
    setFocusPolicy(Qt::TabFocus);
    setDrawBase(false);
    setExpanding(false);
  }

  // Shows `index` as current without asking anyone.
  void ShowCurrent(int index) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
  }

 protected:
  // Left/Up select the previous page, Right/Down the next, wrapping round.
  // The key is consumed here, so Qt's own handling (which would move once
  // more, without wrapping) never sees it: one key press, one page change.
  void keyPressEvent(QKeyEvent* event) override {
    int step = 0;
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up) step = -1;
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down) step = 1;
    if (step == 0 || event->modifiers() != Qt::NoModifier || count() == 0) {
      QTabBar::keyPressEvent(event);
      return;
    }
    notebook_->Step(step);
  }

 private:
  TTabbedNotebook* notebook_;
};

QTabBar* TTabbedNotebook::Tabs() const { return tabs_; }

TTabbedNotebook::TTabbedNotebook(QWidget* parent) : QWidget(parent), tabs_(new TabBar(this)) {
  setFocusProxy(tabs_);
  setFocusPolicy(Qt::TabFocus);
  connect(tabs_, &QTabBar::currentChanged, this, &TTabbedNotebook::TabRequested);
  // The page keys of every tabbed program, wherever the focus is in the
  // window. Shift+Tab arrives as Backtab.
  const std::pair<QKeyCombination, int> keys[] = {
      {Qt::CTRL | Qt::Key_Tab, 1},
      {Qt::CTRL | Qt::Key_PageDown, 1},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
      {Qt::CTRL | Qt::Key_PageUp, -1},
  };
  for (const auto& [key, step] : keys) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, this, [this, step = step] { Step(step); });
  }
}

void TTabbedNotebook::Step(int step) {
  if (PageCount() == 0) return;
  SetPageIndex((PageIndex() + step + PageCount()) % PageCount());
}

void TTabbedNotebook::AddPage(const QString& caption) {
  auto* page = new TTabPage(this);
  page->setAccessibleName(caption);
  pages_.push_back(page);
  {
    const QSignalBlocker quiet(tabs_);
    tabs_->addTab(caption);
  }
  ShowPage(pageIndex_ < 0 ? 0 : pageIndex_);
  LayoutChildren();
}

void TTabbedNotebook::SetTabFont(const QFont& font) {
  tabs_->setFont(font);
  LayoutChildren();
}

void TTabbedNotebook::SetPageIndex(int index) {
  if (index < 0 || index >= PageCount() || index == pageIndex_) return;
  bool allowChange = true;
  if (!loading_ && OnChange) OnChange(this, index, allowChange);
  if (allowChange) ShowPage(index);
}

// A selection Qt's tab bar has already made: undo it, then ask.
void TTabbedNotebook::TabRequested(int index) {
  tabs_->ShowCurrent(pageIndex_);
  SetPageIndex(index);
}

void TTabbedNotebook::ShowPage(int index) {
  pageIndex_ = index;
  tabs_->ShowCurrent(index);
  for (int i = 0; i < PageCount(); ++i) pages_[i]->setVisible(i == index);
}

void TTabbedNotebook::resizeEvent(QResizeEvent*) { LayoutChildren(); }

void TTabbedNotebook::LayoutChildren() {
  const int tabHeight = std::min(tabs_->sizeHint().height(), height());
  tabs_->setGeometry(0, 0, width(), tabHeight);
  // Pages sit at 4, 24 inside the notebook (below the tabs, inside the
  // page frame) and fill what is left of its page area, with the same
  // 4-pixel margin at the right and the bottom.
  constexpr QPoint kPageOrigin(4, 24);
  constexpr int kMargin = kPageOrigin.x();
  for (TTabPage* page : pages_)
    page->setGeometry(kPageOrigin.x(), kPageOrigin.y(), std::max(0, width() - kPageOrigin.x() - kMargin),
                      std::max(0, height() - kPageOrigin.y() - kMargin));
}

void TTabbedNotebook::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  frame.rect = QRect(0, tabs_->height() - 1, width(), height() - tabs_->height() + 1);
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void SetContent(QWidget* control, const QString& content) {
  if (auto* label = qobject_cast<TLabel*>(control)) label->SetCaption(content);
  if (auto* edit = qobject_cast<TEdit*>(control)) edit->SetText(content);
  if (auto* button = qobject_cast<TButton*>(control)) button->setText(content);
}

}  // namespace winlib
