// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <span>

class QScrollArea;

namespace winlib {

// One control of a form description, at the design resolution of 96 dpi.
struct ControlEntry {
  enum class Kind { Label, Edit, ReadOnlyEdit, Button, ProgressBar, TabbedNotebook };
  const char* name;
  Kind kind;
  QRect bounds;    // left, top, width, height in the client area
  int fontPixels;  // character height at 96 dpi; 0: the form's font
  bool bold;
  const char* content;   // caption or text; pages separated by "|" for a notebook
  int tabOrder;          // 1, 2, ...; 0: not in the tab order
  const char* labelFor;  // labels: the control this label names
};

// Screen-resolution scaling of a form designed at 96 dpi: the form's font
// follows the resolution; when its character cell then differs from the
// design's, positions and own fonts follow the cell's ratio k. An own font
// keeps its point size at the screen's resolution before k is applied, so
// its pixel height is scaled like a position: the design height times k.
struct FormScaling {
  FormScaling(int designFontPixels, int designLineHeight, int screenDpi);
  int windowFontPixels;
  int numerator;    // the scaled font's line height
  int denominator;  // the design line height
  int Scale(int value) const;
  QRect Scale(const QRect& bounds) const;  // scales the edges, not the size
};

// MulDiv as the rounding of scaled values: a * b / c, rounded half away
// from zero.
int MulDiv(int a, int b, int c);

// A form: a main window whose client area below the menu bar holds the
// controls at fixed positions, with scroll bars when the client area is
// smaller than the visible controls need. Resizing moves nothing.
class TForm : public QMainWindow {
 public:
  TForm();

  // Creates the described controls in the client area (scaled for `dpi`),
  // in the order given, and sets the tab order.
  void Load(std::span<const ControlEntry> description, int dpi);

  // Places the window's outer top-left corner and sizes its client area.
  void SetBounds(int left, int top, int clientWidth, int clientHeight);
  void SetActiveControl(QWidget* control) { activeControl_ = control; }
  void ShowMain();

  QWidget* Client() const { return client_; }
  QScrollArea* Scroller() const { return scroller_; }

  template <typename Control>
  Control* Find(const char* name) const {
    return client_->findChild<Control*>(name, Qt::FindDirectChildrenOnly);
  }

  // Called by the application when the system announces changed settings
  // (locale, fonts, colours, theme): follows the new colours, then lets the
  // form update what it derives from the settings.
  void SystemSettingsChanged();
  virtual void SettingsChanged() {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Create(const ControlEntry& entry, const FormScaling& scaling, int fontPixels);
  void UseButtonFace();
  void UpdateScrollRange();

  QScrollArea* scroller_;
  QWidget* client_;
  QPointer<QWidget> activeControl_;
};

// The screen's logical resolution in dots per inch (Xft.dpi or QT_FONT_DPI
// on X11), 96 when there is no screen.
int ScreenDpi();

}  // namespace winlib
