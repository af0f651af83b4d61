// SPDX-License-Identifier: MIT
#include "Accessibility.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

#include "Controls.h"

namespace winlib {
namespace {

// Readable, non-editable text over a string the subclass supplies. Every
// offset lies in a single attribute run spanning the whole text: an empty
// run (which Qt's line edit reports) makes screen readers drop characters.
class AccessibleText : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  AccessibleText(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
  using QAccessibleWidget::text;

  // The cast matters: the text interface is a second base at its own address within the object, so
  // a plain `this` turned into void* would point at the wrong part.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The end offset is exclusive while mid() takes a length: 2 to 5 of "Steuern:" asks for 3
  // characters from index 2, "eue".
  QString text(int startOffset, int endOffset) const override {
    return Content().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Content().size()); }
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void scrollToSubstring(int, int) override {}

  // Characters laid out left to right from the text's origin.
  QRect characterRect(int offset) const override {
    // Worked out in screen coordinates: the text before `offset` gives the left edge. An offset
    // equal to the length has no character and gets an empty rectangle.
    const QString content = Content();
    if (offset < 0 || offset >= content.size()) return {};
    const QFontMetrics metrics(widget()->font());
    const QPoint origin = widget()->mapToGlobal(TextOrigin());
    return {origin.x() + metrics.horizontalAdvance(content.left(offset)), origin.y(),
            metrics.horizontalAdvance(content.at(offset)), metrics.height()};
  }
  // Finds the first character whose right edge lies beyond x; the height of the point plays no
  // part. With right edges at 6, 11 and 18, x = 8 gives 1 and x = 18 gives -1. A point left of the
  // text gives 0, and an empty text -1.
  int offsetAtPoint(const QPoint& point) const override {
    const QString content = Content();
    const int x = widget()->mapFromGlobal(point).x() - TextOrigin().x();
    const QFontMetrics metrics(widget()->font());
    for (int i = 0; i < content.size(); ++i)
      if (x < metrics.horizontalAdvance(content.left(i + 1))) return i;
    return -1;
  }

 protected:
  virtual QString Content() const = 0;
  virtual QPoint TextOrigin() const { return {0, 0}; }

  // The widget's own relations matching `match`, plus `other` in `relation`.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> RelationsWith(QAccessible::Relation match,
                                                                           QAccessible::Relation relation,
                                                                           QWidget* other) const {
    auto found = QAccessibleWidget::relations(match);
    // `match` is a set of flags, so the extra relation is added only when it was asked for, and
    // not for a null `other`.
    if ((match & relation) && other) found.append({QAccessible::queryAccessibleInterface(other), relation});
    return found;
  }
};

class AccessibleLabel : public AccessibleText {
 public:
  explicit AccessibleLabel(TLabel* label) : AccessibleText(label, QAccessible::StaticText) {}

  // The name is the same caption that Content() serves, so name and readable text agree.
  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name) return Label()->Caption();
    return QAccessibleWidget::text(type);
  }
  using AccessibleText::text;

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    // Labelled marks the buddy as the widget this label names; a label without a buddy adds
    // nothing.
    return RelationsWith(match, QAccessible::Labelled, Label()->buddy());
  }

 protected:
  QString Content() const override { return Label()->Caption(); }

 private:
  TLabel* Label() const { return static_cast<TLabel*>(widget()); }
};

// Replaces the base's fixed answers on caret and selection with the field's live ones. Whether the
// field is read-only is asked on each call, not stored, so a later change of mode is followed.
class AccessibleEdit : public AccessibleText, public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleEdit(TEdit* edit) : AccessibleText(edit, QAccessible::EditableText) {}

  // A read-only field does not offer the editing interface but still offers the reading one,
  // through the base.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::EditableTextInterface && !Edit()->isReadOnly())
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return AccessibleText::interface_cast(type);
  }

  // Named, and related to its label, by Qt's buddy mechanism.
  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(type);
  }
  using AccessibleText::text;
  void setText(QAccessible::Text type, const QString& text) override {
    if (type == QAccessible::Value && !Edit()->isReadOnly())
      Edit()->setText(text);
    else
      AccessibleText::setText(type, text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = AccessibleText::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  // The end is the index after the last selected character: "20" selected in "1200" gives 1 and 3.
  // No selection, or an index other than 0, gives 0 and 0.
  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (index != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  // The field holds one selection at most, so adding one replaces what was selected.
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int index) override {
    if (index == 0) Edit()->deselect();
  }
  void setSelection(int index, int startOffset, int endOffset) override {
    // The line edit takes a start and a length, hence the subtraction: offsets 1 and 3 become
    // start 1, length 2.
    if (index == 0) Edit()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  void scrollToSubstring(int startIndex, int endIndex) override {
    // The field keeps its caret in view. The start is set last, so the caret stays there; the call
    // therefore moves the user's caret and drops a selection.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
  }
  // The line edit answers with the nearest caret position, so a point past the text gives its
  // length, not -1 as in the base.
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
  }

  // Deleting and inserting both go through replaceText, which holds the read-only check. Inserting
  // replaces an empty range: "0" at 1 in "125" gives "1025".
  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (Edit()->isReadOnly()) return;
    QString content = Edit()->text();
    // Setting the whole text also clears the selection and the undo history and puts the caret at
    // the end.
    Edit()->setText(content.replace(startOffset, endOffset - startOffset, text));
  }

 protected:
  QString Content() const override { return Edit()->text(); }
  QPoint TextOrigin() const override {
    const QRect inside = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
    return {inside.left() + 2, inside.top()};
  }

 private:
  TEdit* Edit() const { return static_cast<TEdit*>(widget()); }
};

// Tells screen readers of a change by showing itself; its name is the news.
class AccessibleAnnouncer : public QAccessibleWidget {
 public:
  explicit AccessibleAnnouncer(TAnnouncer* announcer)
      : QAccessibleWidget(announcer, QAccessible::Notification) {}
};

// Qt asks with the object's class name, then with those of its base classes, so a match makes the
// static_cast valid. Qt owns the interface returned.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String(TLabel::staticMetaObject.className()))
    return new AccessibleLabel(static_cast<TLabel*>(object));
  if (className == QLatin1String(TEdit::staticMetaObject.className()))
    return new AccessibleEdit(static_cast<TEdit*>(object));
  if (className == QLatin1String(TAnnouncer::staticMetaObject.className()))
    return new AccessibleAnnouncer(static_cast<TAnnouncer*>(object));
  // Null leaves the object to Qt's other factories.
  return nullptr;
}

// The field whose caret events are held back, or null. Set only by QuietCaret, and only compared
// here, not owned.
TEdit* quietField = nullptr;

// Passes every event on to the platform's screen-reader bridge, except the
// caret and selection events of a field taking the focus.
void Dispatch(QAccessibleEvent* event) {
  const bool caret =
      event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged;
  if (caret && quietField && event->object() == quietField) return;
  // Without a handler Qt hands the event to the platform's bridge.
  const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
  // Were Dispatch still installed here, this call would enter it again without end.
  QAccessible::updateAccessibility(event);
  // Put back at once, or later events would bypass the filter.
  QAccessible::installUpdateHandler(current);
}

}  // namespace

void InstallAccessibility() {
  QAccessible::installFactory(Factory);
  QAccessible::installUpdateHandler(Dispatch);
}

// Works by scope and nests: the former field is kept and restored on destruction, so these objects
// must end in reverse order of creation. Only events sent during the object's life are held back.
QuietCaret::QuietCaret(TEdit* field) : previous_(quietField) { quietField = field; }
QuietCaret::~QuietCaret() { quietField = previous_; }

}  // namespace winlib
