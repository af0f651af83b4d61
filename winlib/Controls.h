// SPDX-License-Identifier: MIT
#pragma once

// The standard controls. Where a Qt class already behaves as the control
// must, it is used directly; the classes below change only what differs.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>
#include <functional>
#include <vector>

namespace winlib {

// Single-line edit; Qt already selects all on keyboard entry and places the
// caret on a click. Screen readers know it by the label that names it.
// A single line cannot hold a line break: those at the start and end of
// its text are dropped (a spreadsheet cell arrives as "1500\n"), one inside
// becomes a blank (two cells stay two values); every other character goes
// in as it is.
class TEdit : public QLineEdit {
  Q_OBJECT
 public:
  TEdit(const QString& text, QWidget* parent);
  // Sets the text and, unless the field has the focus, shows it from its
  // beginning, as a result is read.
  void SetText(const QString& text);
  // Its height is its font's character cell and a frame.
  void Place(const QRect& bounds);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};
using TMainMenu = QMenuBar;
using TMenuItem = QAction;

// A label sized to its caption: the caption's width by the font's full
// character cell. Its focus control is Qt's buddy, which screen readers
// know the field by; the caption is plain text.
class TLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TLabel(QWidget* parent);
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);
  void SetFocusControl(QWidget* control) { setBuddy(control); }  // the field this label names
  void Place(const QRect& bounds) { move(bounds.topLeft()); }    // its size is its caption's

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void AutoSize();
  void MeasureFont();
  int cellHeight_ = 0;
  int boldOffset_ = 0;  // overstrike for a bold face that is not heavier
};

// An invisible announcer: screen readers speak what it is told to announce,
// whichever control has the focus.
class TAnnouncer : public QWidget {
  Q_OBJECT
 public:
  explicit TAnnouncer(QWidget* parent);
  void Announce(const QString& text);
};

// A push button that is neither default nor cancel: Enter presses it only
// while it has the focus and no Shift, Ctrl or Alt is held, and it is drawn
// as the default button exactly while focused.
class TButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TButton(QWidget* parent);
  void Place(const QRect& bounds) { setGeometry(bounds); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

// Horizontal bar from 0 to 100, drawn in separate blocks, never focused.
class TProgressBar : public QProgressBar {
  Q_OBJECT
 public:
  explicit TProgressBar(QWidget* parent);
  void Place(const QRect& bounds) { setGeometry(bounds); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// An (empty) page of a TTabbedNotebook.
class TTabPage : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
};

// A row of tabs selecting one of its pages. OnChange is raised before a
// switch, while PageIndex() is still the page being left, and only when the
// requested page differs; clearing allowChange vetoes the switch. Every way
// of selecting a tab (click, wheel, mnemonic, arrow keys, Ctrl+Tab,
// Ctrl+Shift+Tab, Ctrl+PgDown and Ctrl+PgUp anywhere in its window,
// SetPageIndex) goes through it. Nothing is raised while the notebook is
// being loaded.
class TTabbedNotebook : public QWidget {
  Q_OBJECT
 public:
  using TPageChangeEvent = std::function<void(QObject* sender, int newTab, bool& allowChange)>;

  explicit TTabbedNotebook(QWidget* parent);
  void Place(const QRect& bounds) { setGeometry(bounds); }
  void AddPage(const QString& caption);
  void SetTabFont(const QFont& font);
  void SetLoading(bool loading) { loading_ = loading; }

  int PageIndex() const { return pageIndex_; }
  void SetPageIndex(int index);
  // Selects the page `step` places on, wrapping round at either end.
  void Step(int step);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  QTabBar* Tabs() const;

  TPageChangeEvent OnChange;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class TabBar;
  void TabRequested(int index);
  void ShowPage(int index);
  void LayoutChildren();

  TabBar* tabs_;
  std::vector<TTabPage*> pages_;
  int pageIndex_ = -1;
  bool loading_ = false;
};

// Sets a label's caption, an edit's text or a button's caption.
void SetContent(QWidget* control, const QString& content);

}  // namespace winlib
