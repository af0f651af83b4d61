// SPDX-License-Identifier: MIT
// What a screen reader is told about the window, read through Qt's
// accessibility interfaces: roles, names, readable text and its attribute
// runs, label relations, and the events of a calculation.
#include <QAccessible>
#include <QAccessibleValueInterface>

#include "UiFixture.h"

namespace {

// Drives the form by typing and clicking, then compares what Qt's accessibility tree reports with
// the captions and results expected on both pages. Small helpers turn a widget into its accessible
// interface and read text or relations from it, while a scoped log collects events raised during
// an action. A table of rows feeds one test that checks the controls' static properties; the
// remaining tests follow sequences such as calculating, calculating again or changing page.
// Accessibility must be active first, which the setup slot waits for.
QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// An object without a text interface yields a placeholder that no data row expects, so the
// comparison fails with a readable message instead of dereferencing null.
QString ReadableText(QAccessibleInterface* iface) {
  QAccessibleTextInterface* text = iface->textInterface();
  return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
}

// The objects related to `iface` by `relation`.
QList<QObject*> Related(QAccessibleInterface* iface, QAccessible::Relation relation) {
  QList<QObject*> objects;
  // The relation is a set of flags, hence the bit test on each pair rather than equality.
  for (const auto& [other, kind] : iface->relations(relation))
    if (kind & relation) objects << other->object();
  return objects;
}

// Records the accessibility events Qt raises while it lives.
struct EventLog {
  // Static because Qt takes a plain function pointer as handler, which cannot carry an instance.
  // All logs therefore share this list, so only one should be alive at a time. The object pointers
  // are not owned and must be inspected while their objects still exist.
  static inline QList<std::pair<QAccessible::Event, QObject*>> events;
  QAccessible::UpdateHandler previous;
  // Installing returns the handler that was active, which the destructor puts back. Clearing the
  // list keeps an earlier log's events from satisfying a later check.
  EventLog() : previous(QAccessible::installUpdateHandler(Record)) { events.clear(); }
  ~EventLog() { QAccessible::installUpdateHandler(previous); }
  static void Record(QAccessibleEvent* event) { events.append({event->type(), event->object()}); }
  static bool Saw(QAccessible::Event type, QObject* object) { return events.contains({type, object}); }
};

}  // namespace

// Qt Test runs the private slots in order of declaration and takes a slot's rows from the one with
// the same name plus "_data". Q_OBJECT in a .cpp file needs the .moc include at the end.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the other slots. It keeps processing events until accessibility is on or the
  // time is up; a failure here makes Qt Test skip the remaining slots.
  void initTestCase() { QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), kHungMs); }

  // Values are streamed in the order of the columns, and their types must match the QFETCH calls.
  // An empty partner means that no relation is expected.
  void everyControlOnBothPages_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");     // readable text
    QTest::addColumn<QString>("partner");  // labels: the field; fields: the label
    const int label = QAccessible::StaticText, field = QAccessible::EditableText;
    // The wage page after calculating 2000.
    QTest::newRow("Label1") << 0 << "Label1" << label << "Lohn/Gehalt:"
                            << "Lohn/Gehalt:"
                            << "Edit1";
    QTest::newRow("Label2") << 0 << "Label2" << label << "Kronen"
                            << "Kronen"
                            << "";
    QTest::newRow("Label3") << 0 << "Label3" << label << "Steuern:"
                            << "Steuern:"
                            << "Edit2";
    QTest::newRow("Label4") << 0 << "Label4" << label << "Sozialabgaben:"
                            << "Sozialabgaben:"
                            << "Edit3";
    QTest::newRow("Label7") << 0 << "Label7" << label << "Gesamt:"
                            << "Gesamt:"
                            << "Edit4";
    // The share is 470 of 2000, which is 23.5%.
    QTest::newRow("Label9") << 0 << "Label9" << label << "23,5% des Lohnes sind Abgaben"
                            << "23,5% des Lohnes sind Abgaben"
                            << "";
    QTest::newRow("Edit1") << 0 << "Edit1" << field << "Lohn/Gehalt:"
                           << "2000"
                           << "Label1";
    QTest::newRow("Edit2") << 0 << "Edit2" << field << "Steuern:"
                           << "300"
                           << "Label3";
    QTest::newRow("Edit3") << 0 << "Edit3" << field << "Sozialabgaben:"
                           << "170"
                           << "Label4";
    QTest::newRow("Edit4") << 0 << "Edit4" << field << "Gesamt:"
                           << "470"
                           << "Label7";
    // The VAT page after calculating 19,99.
    QTest::newRow("VAT Label1") << 1 << "Label1" << label << "Preis:"
                                << "Preis:"
                                << "Edit1";
    QTest::newRow("VAT Label3") << 1 << "Label3" << label << "MwSt:"
                                << "MwSt:"
                                << "Edit2";
    QTest::newRow("VAT Edit1") << 1 << "Edit1" << field << "Preis:"
                               << "19,99"
                               << "Label1";
    // 20% of 19.99 is 3.998, shown unrounded.
    QTest::newRow("VAT Edit2") << 1 << "Edit2" << field << "MwSt:"
                               << "3,998"
                               << "Label3";
  }
  void everyControlOnBothPages() {
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, partner);
    auto f = ShowForm();
    Type(f->Edit1, "2000");
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    // Both pages use the same control names, so the page must be changed before the lookup. The
    // wage calculation has already run by then, so VAT rows also show that none of its texts
    // linger.
    if (page == 1) {
      f->TabbedNotebook1->SetPageIndex(1);
      // Selecting first makes the typed price replace what the field holds.
      f->Edit1->selectAll();
      Type(f->Edit1, "19,99");
      QTest::mouseClick(f->Button1, Qt::LeftButton);
    }
    QObject* object = f->Client()->findChild<QObject*>(control);
    QAccessibleInterface* iface = Of(object);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(ReadableText(iface), text);
    // One attribute run over the whole text, whichever offset is asked.
    for (int offset : {0, int(text.size()) / 2, int(text.size()) - 1}) {
      // Starting at -1 makes a call that leaves the outputs untouched fail.
      int start = -1, end = -1;
      iface->textInterface()->attributes(offset, &start, &end);
      QCOMPARE(start, 0);
      QCOMPARE(end, int(text.size()));
    }
    QObject* related = partner.isEmpty() ? nullptr : f->Client()->findChild<QObject*>(partner);
    const bool isLabel = role == QAccessible::StaticText;
    const QList<QObject*> labelFor = Related(iface, QAccessible::Labelled);
    const QList<QObject*> labelledBy = Related(iface, QAccessible::Label);
    // The link is checked from both ends: a label must list its field under Labelled, a field its
    // label under Label. The next check demands that the opposite direction is empty.
    QCOMPARE(isLabel ? labelFor : labelledBy, related ? QList<QObject*>{related} : QList<QObject*>{});
    QVERIFY((isLabel ? labelledBy : labelFor).isEmpty());
    if (!isLabel) {
      // Edit1 is the only input; the other fields show results and must be reported as read-only.
      QCOMPARE(iface->state().readOnly, control != "Edit1");
      QCOMPARE(iface->state().editable, control == "Edit1");
      QCOMPARE(iface->text(QAccessible::Value), text);
    }
  }

  void barAndButtonAreReadable() {
    auto f = ShowForm();
    Type(f->Edit1, "2000");
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    QAccessibleInterface* bar = Of(f->ProgressBar1);
    QCOMPARE(bar->role(), QAccessible::ProgressBar);
    QCOMPARE(bar->text(QAccessible::Name), QString("Anteil der Abgaben am Lohn"));
    // The bar holds whole numbers, so the share of 23.5 is reported as 24.
    QCOMPARE(bar->valueInterface()->currentValue().toInt(), 24);
    QAccessibleInterface* button = Of(f->Button1);
    QCOMPARE(button->text(QAccessible::Name), QString("Steuern/Sozialabgaben berechnen"));
    QCOMPARE(button->text(QAccessible::Description),
             QString("Steuern: 300 Kronen, Sozialabgaben: 170 Kronen, Gesamt: 470 Kronen, "
                     "23,5% des Lohnes sind Abgaben"));
    f->TabbedNotebook1->SetPageIndex(1);  // the results are cleared, and so is the description
    QCOMPARE(button->text(QAccessible::Description), QString());
    f->Edit1->setFocus(Qt::TabFocusReason);  // entered by the keyboard: "0" selected
    Type(f->Edit1, "100");
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    QCOMPARE(button->text(QAccessible::Description), QString("MwSt: 20 Kronen"));
  }

  // A calculation tells screen readers of each changed result, and an
  // announcement carrying the results appears, also when they repeat.
  void calculationRaisesEvents() {
    auto f = ShowForm();
    Type(f->Edit1, "2000");
    // The second round calculates the same amounts, so no field needs to change and only the
    // announcement is required. A fresh log per round keeps the first announcement from counting
    // for the second.
    for (int round = 0; round < 2; ++round) {
      EventLog log;
      QTest::mouseClick(f->Button1, Qt::LeftButton);
      if (round == 0) {
        for (QObject* field : {f->Edit2, f->Edit3, f->Edit4})
          QVERIFY(EventLog::Saw(QAccessible::TextUpdated, field) ||
                  EventLog::Saw(QAccessible::TextInserted, field));
        QVERIFY(EventLog::Saw(QAccessible::ValueChanged, f->ProgressBar1));
        QVERIFY(EventLog::Saw(QAccessible::NameChanged, f->Label9));
      }
      QObject* announcement = nullptr;
      // The event type is tested first, so only objects of show events are queried for their role.
      for (const auto& [type, object] : EventLog::events)
        if (type == QAccessible::ObjectShow && Of(object)->role() == QAccessible::Notification)
          announcement = object;
      QVERIFY2(announcement, "no announcement shown");
      QCOMPARE(Of(announcement)->text(QAccessible::Name),
               QString("Steuern: 300 Kronen, Sozialabgaben: 170 Kronen, Gesamt: 470 Kronen, "
                       "23,5% des Lohnes sind Abgaben"));
    }
  }

  // A relabelled caption renames the label and its field.
  void pageChangeRenamesLabelAndField() {
    auto f = ShowForm();
    // Created after the form is shown, so name changes while it is being set up are not counted.
    EventLog log;
    f->TabbedNotebook1->SetPageIndex(1);
    QVERIFY(EventLog::Saw(QAccessible::NameChanged, f->Label1));
    QVERIFY(EventLog::Saw(QAccessible::NameChanged, f->Edit1));
    QCOMPARE(Of(f->Edit1)->text(QAccessible::Name), QString("Preis:"));
  }
};

// Returns qExec's result, which is zero only when no test failed.
int RunTests(int argc, char** argv) {
  AccessibilityTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "AccessibilityTest.moc"
