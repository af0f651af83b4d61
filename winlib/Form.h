// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "Fonts.h"

class QScrollArea;

namespace winlib {

class TForm;

// One control of a form description, at the design resolution of 96 dpi.
// The description is the one place that names a control and says which of
// the form's members holds it (`bind`, made with BindTo).
struct ControlEntry {
  enum class Kind { Label, Edit, ReadOnlyEdit, Button, ProgressBar, TabbedNotebook };
  const char* name;
  Kind kind;
  QRect bounds;        // left, top, width, height in the client area
  int fontPixels = 0;  // character height at 96 dpi; 0: the form's font
  bool bold = false;
  const char* content = "";        // caption or text; pages separated by "|" for a notebook
  int tabOrder = 0;                // 1, 2, ...; 0: not in the tab order
  const char* labelFor = nullptr;  // labels: the control this label names
  void (*bind)(TForm& form, QWidget* control) = nullptr;
};

// A form description that does not hold together: a control named twice, a
// label naming a control that is not there, a member of another kind than
// its control. Thrown while the form is made, naming the control.
class EFormDescription : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The `bind` of a ControlEntry: stores the created control in `member`,
// a pointer-to-member of the form class, if the control is of its type.
template <auto member>
void BindTo(TForm& form, QWidget* control);

// A form: its typeface, the window font's size in it, and its controls.
struct FormDescription {
  Typeface face;
  int fontPixels;  // the window font's character height at 96 dpi
  int lineHeight;  // that font's character cell
  std::span<const ControlEntry> controls;
};

// A form: a main window whose client area below the menu bar holds the
// controls at fixed positions, with scroll bars when the client area is
// smaller than the visible controls need. Resizing moves nothing.
class TForm : public QMainWindow {
 public:
  TForm();

  // Creates the described controls in the client area (scaled for `dpi`),
  // in the order given, binds them to their members and sets the tab
  // order. Throws EFormDescription for a description that does not hold
  // together.
  void Load(const FormDescription& description, int dpi);
  // The caption or text a control was described with.
  QString DesignedContent(QWidget* control) const;

  // Places the window's outer top-left corner and sizes its client area.
  void SetBounds(int left, int top, int clientWidth, int clientHeight);
  void SetActiveControl(QWidget* control) { activeControl_ = control; }
  void ShowMain();
  void setVisible(bool visible) override;

  QWidget* Client() const { return client_; }
  QScrollArea* Scroller() const { return scroller_; }

  // Called by the application when the system announces changed settings
  // (locale, fonts, colours, theme): follows the new colours, then lets the
  // form update what it derives from the settings.
  void SystemSettingsChanged();
  virtual void SettingsChanged() {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Create(const ControlEntry& entry, const QRect& bounds, const std::optional<QFont>& font,
                  int designFontPixels);
  QWidget* Named(const char* name) const;
  void BindLabels(std::span<const ControlEntry> description);
  void UseButtonFace();
  void UpdateScrollRange();

  QScrollArea* scroller_;
  QWidget* client_;
  QPointer<QWidget> activeControl_;
  QHash<QWidget*, QString> designedContent_;
  const char* family_ = nullptr;
};

namespace detail {
template <typename>
struct MemberPointer;
template <typename Form, typename Control>
struct MemberPointer<Control * Form::*> {
  using FormType = Form;
  using ControlType = Control;
};
}  // namespace detail

template <auto member>
void BindTo(TForm& form, QWidget* control) {
  using Traits = detail::MemberPointer<decltype(member)>;
  auto* typed = qobject_cast<typename Traits::ControlType*>(control);
  if (!typed)
    throw EFormDescription(control->objectName().toStdString() + " is not a " +
                           Traits::ControlType::staticMetaObject.className());
  static_cast<typename Traits::FormType&>(form).*member = typed;
}

// The screen's logical resolution in dots per inch (Xft.dpi or QT_FONT_DPI
// on X11), 96 when there is no screen.
int ScreenDpi();

}  // namespace winlib
