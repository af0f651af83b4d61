// SPDX-License-Identifier: MIT
// Both calculators driven through the real window with key and mouse events.
#include <QClipboard>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QTabBar>

#include "UiFixture.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "common/DataTables.h"
#include "identity/Identity.h"
#include "winlib/Application.h"

namespace {

QString FromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
void ClickTab(TForm1& f, int page) {
  QTabBar* tabs = f.TabbedNotebook1->Tabs();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}
void Enter(TForm1& f, const QString& text) {
  f.Edit1->setFocus(Qt::TabFocusReason);
  f.Edit1->selectAll();
  Type(f.Edit1, text);
}

struct Snapshot {
  QString e1, e2, e3, e4, sentence;
  int bar;
  bool operator==(const Snapshot&) const = default;
};
Snapshot Take(const TForm1& f) {
  return {f.Edit1->text(), f.Edit2->text(),     f.Edit3->text(),
          f.Edit4->text(), f.Label9->Caption(), f.ProgressBar1->value()};
}

QStringList VisibleControls(const TForm1& f) {
  QStringList names;
  for (QWidget* w : f.Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isHidden()) names << w->objectName();
  names.sort();
  return names;
}
const QStringList kWageControls = {"Button1", "Edit1",  "Edit2",        "Edit3",          "Edit4",  "Label1",
                                   "Label2",  "Label3", "Label4",       "Label5",         "Label6", "Label7",
                                   "Label8",  "Label9", "ProgressBar1", "TabbedNotebook1"};
const QStringList kVatControls = {"Button1", "Edit1",  "Edit2",  "Label1",
                                  "Label2",  "Label3", "Label5", "TabbedNotebook1"};

}  // namespace

class CalculatorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qApp->setQuitOnLastWindowClosed(false); }

  void typicalWageRequest() {
    auto f = ShowForm();
    Type(f->Edit1, "2000");  // replaces the selected "0"
    Click(f->Button1);
    QCOMPARE(Take(*f), (Snapshot{"2000", "300", "170", "470", "23,5% des Lohnes sind Abgaben", 24}));
    QVERIFY(f->Label9->width() > 200);  // widened to the sentence
  }

  void zeroWageAtStartWritesThreeFieldsThenReports() {
    auto f = ShowForm();
    const BoxSeen box = ExpectBox([&] { Click(f->Button1); });
    QCOMPARE(box.text, QString("Invalid floating point operation."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    const QString misplaced = Misplaced(box, *f);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
    QCOMPARE(Take(*f), (Snapshot{"0", "keine Steuern", "0", "0", "", 0}));
  }

  void failureAfterAValidCalculation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("fields");  // Edit2..Edit4 afterwards
    const QStringList before = {"300", "170", "470"};
    QTest::newRow("bad text") << "abc"
                              << "'abc' is not a valid floating point value." << before;
    QTest::newRow("point") << "1.500"
                           << "'1.500' is not a valid floating point value." << before;
    QTest::newRow("overflow") << "1E309"
                              << "Floating point overflow." << before;
    QTest::newRow("zero") << "0"
                          << "Invalid floating point operation." << QStringList{"keine Steuern", "0", "0"};
  }
  void failureAfterAValidCalculation() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QStringList, fields);
    auto f = ShowForm();
    Type(f->Edit1, "2000");
    Click(f->Button1);
    Enter(*f, text);
    QCOMPARE(ExpectBox([&] { Click(f->Button1); }).text, message);
    QCOMPARE((QStringList{f->Edit2->text(), f->Edit3->text(), f->Edit4->text()}), fields);
    QCOMPARE(f->ProgressBar1->value(), 24);
    QCOMPARE(f->Label9->Caption(), QString("23,5% des Lohnes sind Abgaben"));
    Enter(*f, "751");  // and the window keeps working
    Click(f->Button1);
    QCOMPARE(f->Edit2->text(), QString("75,1"));
  }

  void switchingPagesRelabelsAndKeepsBarAndSentence() {
    auto f = ShowForm();
    Type(f->Edit1, "2000");
    Click(f->Button1);
    ClickTab(*f, 1);
    QCOMPARE(f->TabbedNotebook1->PageIndex(), 1);
    QCOMPARE(VisibleControls(*f), kVatControls);
    QCOMPARE(f->Edit1->text(), QString("0"));
    QCOMPARE(f->Edit2->text(), QString());
    QCOMPARE(f->Label1->Caption(), QString("Preis:"));
    QCOMPARE(f->Label3->Caption(), QString("MwSt:"));
    QCOMPARE(f->Button1->text(), QString("Mehrwertsteuer berechnen"));

    const Snapshot onVat = Take(*f);
    ClickTab(*f, 1);  // the current tab: nothing happens
    QCOMPARE(Take(*f), onVat);

    Type(f->Edit1, "5");
    ClickTab(*f, 0);
    QCOMPARE(VisibleControls(*f), kWageControls);
    QCOMPARE(Take(*f), (Snapshot{"0", "", "", "", "23,5% des Lohnes sind Abgaben", 24}));
    QCOMPARE(f->Label1->Caption(), QString("Lohn/Gehalt:"));
    QCOMPARE(f->Label3->Caption(), QString("Steuern:"));
    QCOMPARE(f->Button1->text(), QString("Steuern/Sozialabgaben berechnen"));
  }

  // A failure on the page switched to shows nothing of the other page's
  // last calculation: the VAT field stays empty, and the button describes
  // no old results to screen readers.
  void failureAfterAPageSwitchShowsNothingOld() {
    auto f = ShowForm();
    Type(f->Edit1, "2000");
    Click(f->Button1);
    QVERIFY(!f->Button1->accessibleDescription().isEmpty());
    ClickTab(*f, 1);
    QCOMPARE(f->Button1->accessibleDescription(), QString());
    Enter(*f, "abc");
    QCOMPARE(ExpectBox([&] { Click(f->Button1); }).text,
             QString("'abc' is not a valid floating point value."));
    QCOMPARE(f->Edit2->text(), QString());
    QCOMPARE(f->Button1->accessibleDescription(), QString());
  }

  void vatPageComputesOnlyTheTax() {
    auto f = ShowForm();
    Type(f->Edit1, "2000");
    Click(f->Button1);
    ClickTab(*f, 1);
    Enter(*f, "19,99");
    Click(f->Button1);
    QCOMPARE(Take(*f), (Snapshot{"19,99", "3,998", "170", "470", "23,5% des Lohnes sind Abgaben", 24}));
    Enter(*f, "0");
    Click(f->Button1);  // zero is a price like any other
    QCOMPARE(f->Edit2->text(), QString("0"));
    Enter(*f, "19.99");
    QCOMPARE(ExpectBox([&] { Click(f->Button1); }).text,
             QString("'19.99' is not a valid floating point value."));
    QCOMPARE(f->Edit2->text(), QString("0"));
  }

  // Opened by its access key or by the mouse, with Enter or Esc answered.
  void infoBoxOnEitherPageChangesNothing() {
    auto f = ShowForm();
    Type(f->Edit1, "2000");
    Click(f->Button1);
    const QImage programIcon = f->windowIcon().pixmap(32, 32).toImage();
    QVERIFY(!programIcon.isNull());
    const std::function<void()> openings[] = {
        [&] { QTest::keyClick(f.get(), Qt::Key_I, Qt::AltModifier); },
        [&] {
          QTest::mouseClick(f->MainMenu1, Qt::LeftButton, {},
                            f->MainMenu1->actionGeometry(f->Info1).center());
        },
    };
    for (int page : {0, 1}) {
      ClickTab(*f, page);
      const Snapshot before = Take(*f);
      for (const auto& open : openings) {
        for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
          QApplication::setActiveWindow(f.get());
          const BoxSeen box = ExpectBox(open, key);
          QVERIFY(box.shown);
          QCOMPARE(box.icon, QMessageBox::NoIcon);
          QCOMPARE(box.title, winlib::Application->Title());
          QCOMPARE(box.text,
                   QString("Version " STEUER_VERSION "\nKelvora\nFlensburg\n\nWir übernehmen keine Haftung\n"
                           "für die Richtigkeit der\nberechneten Steuerhöhe"));
          QVERIFY(box.windowIcon == programIcon);
          QVERIFY(!QApplication::activeModalWidget());
          const QString misplaced = Misplaced(box, *f);
          QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        }
      }
      QCOMPARE(Take(*f), before);
    }
  }

  // A spreadsheet cell arrives with a line break, which a single line
  // cannot hold; every other character is pasted as it is.
  // A copied cell ends in a line break, which is dropped; cells copied
  // together are separated by one, which becomes a blank, so that they are
  // rejected rather than read as one number.
  // The paste cases of tests/data, which the page's tests run too.
  void pastedSpreadsheetCell_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("field");        // Edit1 after the paste
    QTest::addColumn<int>("caret");            // where the caret is then
    QTest::addColumn<QStringList>("results");  // Edit2..Edit4, or the box's text
    const auto rows = DataTable("pastes.tsv");
    QVERIFY(rows.size() >= 8);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& r = rows[i];
      const QString outcome = QString::fromStdString(r.at(7));
      const QStringList results = outcome.startsWith('!') ? QStringList{outcome.mid(1)} : outcome.split('|');
      QTest::addRow("%zu", i + 1) << (r.at(0) == "mwst" ? 1 : 0) << QString::fromStdString(r.at(1))
                                  << std::stoi(r.at(2)) << std::stoi(r.at(3))
                                  << QString::fromStdString(r.at(4)) << QString::fromStdString(r.at(5))
                                  << std::stoi(r.at(6)) << results;
    }
  }
  void pastedSpreadsheetCell() {
    QFETCH(int, page);
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(QString, clipboard);
    QFETCH(QString, field);
    QFETCH(int, caret);
    QFETCH(QStringList, results);
    auto f = ShowForm();
    // The test compositor has no seat and so no clipboard (Qt would also
    // leak the data it was given).
    if (!ProgramPlacesWindows()) QSKIP("no clipboard without a seat");
    f->TabbedNotebook1->SetPageIndex(page);
    f->Edit1->setFocus();
    f->Edit1->setText(before);
    f->Edit1->setSelection(selectionStart, selectionEnd - selectionStart);
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(f->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f->Edit1->text(), field);
    QCOMPARE(f->Edit1->cursorPosition(), caret);
    if (results.size() == 1) {
      QCOMPARE(ExpectBox([&] { Click(f->Button1); }).text, results.front());
    } else {
      Click(f->Button1);
      QCOMPARE((QStringList{f->Edit2->text(), f->Edit3->text(), f->Edit4->text()}), results);
    }
  }

  // A paste into the middle of a long amount keeps the field within its
  // limit, counting the text after the selection: what does not fit is cut
  // from the pasted text.
  void pasteNearTheLimit() {
    auto f = ShowForm();
    if (!ProgramPlacesWindows()) QSKIP("no clipboard without a seat");
    f->Edit1->setFocus();
    f->Edit1->setText(QString(32760, '1') + QString(5, '2'));
    f->Edit1->setCursorPosition(32760);
    QGuiApplication::clipboard()->setText("345678901");
    QTest::keyClick(f->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f->Edit1->text(), QString(32760, '1') + "34" + QString(5, '2'));
  }

  // A result too long for its field is shown from its first character, as
  // after Home, not from its end.
  void resultsReadFromTheirFirstCharacter() {
    auto f = ShowForm();
    Type(f->Edit1, "3E-323");
    Click(f->Button1);
    QCOMPARE(f->Edit3->text(), QString("4,94065645841247E-324"));
    const QImage shown = f->Edit3->grab().toImage();
    f->Edit3->end(false);
    const QImage fromTheEnd = f->Edit3->grab().toImage();
    f->Edit3->home(false);
    QVERIFY(fromTheEnd != f->Edit3->grab().toImage());  // too long for the field
    QVERIFY(shown == f->Edit3->grab().toImage());
    for (const QLineEdit* field : {f->Edit2, f->Edit4}) QCOMPARE(field->cursorPosition(), 0);
  }

  void schliessenClosesTheWindow() {
    auto byKey = ShowForm();
    QTest::keyClick(byKey.get(), Qt::Key_S, Qt::AltModifier);
    QVERIFY(!byKey->isVisible());

    auto afterError = ShowForm();
    QVERIFY(ExpectBox([&] { Click(afterError->Button1); }).shown);
    afterError->Schlieen1->trigger();
    QVERIFY(!afterError->isVisible());
  }

  void keyboardOnly() {
    auto f = ShowForm();
    Type(f->Edit1, "1000");
    QTest::keyClick(f->Edit1, Qt::Key_Return);
    QCOMPARE(f->Edit2->text(), QString());
    QTest::keyClick(f->Edit1, Qt::Key_Tab);
    QTest::keyClick(f->Button1, Qt::Key_Return);
    QCOMPARE(f->Edit2->text(), QString("100"));
    QTest::keyClick(f->Button1, Qt::Key_Tab, Qt::ShiftModifier);
    Type(f->Edit1, "2000");
    QTest::keyClick(f->Edit1, Qt::Key_Tab);
    QTest::keyClick(f->Button1, Qt::Key_Space);
    QCOMPARE(f->Edit2->text(), QString("300"));
  }

  // Any input is reported in a plain-text box that echoes exactly the text
  // typed (a lone surrogate, which has no UTF-8 form, as "?"), on both
  // pages, and leaves the results as they were.
  void anyInputIsSafe_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const auto rejected = [](const QString& echo) {
      return "'" + echo + "' is not a valid floating point value.";
    };
    QTest::newRow("longest") << QString(32767, '1')
                             << rejected(QString(32767, '1'));  // mantissa beyond extended
    QTest::newRow("overflow") << QString(400, '1') << "Floating point overflow.";
    QTest::newRow("markup") << "<b>1</b><img src=x>" << rejected("<b>1</b><img src=x>");
    QTest::newRow("tabs") << "\t1\t" << rejected("\\t1\\t");  // as the line mode writes them
    QTest::newRow("backslash") << "1\\5" << rejected("1\\\\5");
    QTest::newRow("non-ASCII") << "١٢٣ € ß" << rejected("١٢٣ € ß");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "5" << rejected("?5");
    QTest::newRow("blanks") << "   " << rejected("   ");
    const QString withNul = QString("12") + QChar(0) + " 3";  // as from a damaged export
    QTest::newRow("NUL") << withNul << rejected("12\\x00 3");
  }
  void anyInputIsSafe() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    auto f = ShowForm();
    Type(f->Edit1, "2000");
    Click(f->Button1);
    for (int page : {0, 1}) {
      ClickTab(*f, page);
      if (page == 1) {
        Enter(*f, "100");
        Click(f->Button1);
      }
      const Snapshot before = Take(*f);
      f->Edit1->setText(text);  // as a paste would
      const BoxSeen box = ExpectBox([&] { Click(f->Button1); });
      QVERIFY2(box.shown, "no error box");
      QCOMPARE(box.text, message);
      Snapshot after = Take(*f);
      after.e1 = before.e1;
      QCOMPARE(after, before);
    }
  }

  // Random events against the real window; after each one the window must
  // be consistent. STEUER_MONKEY_SEED overrides the fixed seed.
  void monkey() {
    const quint32 seed = qEnvironmentVariableIsSet("STEUER_MONKEY_SEED")
                             ? qEnvironmentVariableIntValue("STEUER_MONKEY_SEED")
                             : 20261215;
    const int events = qEnvironmentVariableIsSet("STEUER_MONKEY_EVENTS")
                           ? qEnvironmentVariableIntValue("STEUER_MONKEY_EVENTS")
                           : 20000;
    qInfo("monkey seed %u, %d events", seed, events);
    QRandomGenerator random(seed);
    auto f = ShowForm();
    BoxCloser closer;

    const QStringList typed = {"2000", "0", "abc", "1E309", ",5", "-100", "1500,01", "19.99", " "};
    const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Left,   Qt::Key_Right,
                            Qt::Key_Up,     Qt::Key_Down,      Qt::Key_Return, Qt::Key_Space,
                            Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home};
    Snapshot last = Take(*f);
    int lastPage = f->TabbedNotebook1->PageIndex();
    for (int i = 0; i < events; ++i) {
      QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : f.get();
      switch (random.bounded(6)) {
        case 0:
          QTest::keyClicks(focus, typed[random.bounded(typed.size())]);
          break;
        case 1:
          QTest::keyClick(focus, keys[random.bounded(int(std::size(keys)))]);
          break;
        case 2:
          Click(f->Button1);
          break;
        case 3:
          ClickTab(*f, random.bounded(2));
          break;
        case 4:
          Click(random.bounded(2) ? static_cast<QWidget*>(f->Edit1) : f->Edit2);
          break;
        case 5:
          if (random.bounded(4) == 0) f->Info1->trigger();
          break;
      }
      QApplication::setActiveWindow(f.get());
      const QString why = Inconsistency(*f, last, lastPage);
      if (!why.isEmpty()) QFAIL(qPrintable(QString("event %1 (seed %2): %3").arg(i).arg(seed).arg(why)));
      last = Take(*f);
      lastPage = f->TabbedNotebook1->PageIndex();
    }
    QCOMPARE(closer.unexpected, 0);
  }

 private:
  // Closes every message box once it is shown, as a user dismissing it.
  struct BoxCloser : QObject {
    int unexpected = 0;
    BoxCloser() { qApp->installEventFilter(this); }
    ~BoxCloser() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show)
        if (auto* box = qobject_cast<winlib::TMessageBox*>(o)) {
          if (box->objectName() != "ErrorBox" && box->objectName() != "InfoBox") ++unexpected;
          QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
        }
      return false;
    }
  };

  // Empty when the window matches the rules: the visible controls are the
  // current page's; after a page switch the page's result fields are empty;
  // otherwise each result field, the bar and the sentence hold what they
  // held before or what the calculation gives for the text in Edit1.
  static QString Inconsistency(const TForm1& f, const Snapshot& before, int pageBefore) {
    if (QApplication::activeModalWidget()) return "a box is still open";
    const bool wage = f.TabbedNotebook1->PageIndex() == 0;
    const bool switched = f.TabbedNotebook1->PageIndex() != pageBefore;
    if (VisibleControls(f) != (wage ? kWageControls : kVatControls))
      return "visible controls do not match the page";
    const Snapshot now = Take(f);
    if (now.bar != before.bar && !(wage && !switched)) return "the bar changed";
    if (now.sentence != before.sentence && !(wage && !switched)) return "Label9 changed";
    if (!wage && (now.e3 != before.e3 || now.e4 != before.e4)) return "hidden fields changed";
    if (switched) {
      if (!now.e2.isEmpty() || (wage && (!now.e3.isEmpty() || !now.e4.isEmpty())))
        return "results not cleared on the page switch";
      return {};
    }
    QStringList expected;  // Edit2..Edit4, sentence, bar
    try {
      const std::string text = now.e1.toStdString();
      if (wage) {
        const steuer::WageLevies r = steuer::CalcWageLevies(text, steuer::AmountFormat(f.DecimalSeparator()));
        expected = {FromUtf8(r.TaxText.View()), FromUtf8(r.SocialText.View()), FromUtf8(r.TotalText.View())};
        if (r.HasShare) expected << FromUtf8(r.ShareText.View()) << QString::number(r.SharePosition);
      } else {
        expected = {
            QString::fromStdString(steuer::CalcVat(text, steuer::AmountFormat(f.DecimalSeparator())))};
      }
    } catch (const steuer::EFailure&) {
    }
    const auto ok = [&](const QString& now, const QString& was, int index) {
      return now == was || (index < expected.size() && now == expected[index]);
    };
    if (!ok(now.e2, before.e2, 0)) return "Edit2 holds " + now.e2;
    if (wage && !ok(now.e3, before.e3, 1)) return "Edit3 holds " + now.e3;
    if (wage && !ok(now.e4, before.e4, 2)) return "Edit4 holds " + now.e4;
    if (wage && !ok(now.sentence, before.sentence, 3)) return "Label9 holds " + now.sentence;
    if (wage && !ok(QString::number(now.bar), QString::number(before.bar), 4))
      return QString("the bar is at %1").arg(now.bar);
    return {};
  }
};

int RunTests(int argc, char** argv) {
  CalculatorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "CalculatorTest.moc"
