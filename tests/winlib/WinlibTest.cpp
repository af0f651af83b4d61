// SPDX-License-Identifier: MIT
// The window layer on its own: form descriptions, the notebook, the
// progress bar, message boxes, the display check and the title.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "common/MessageBoxes.h"
#include "winlib/Application.h"
#include "winlib/Controls.h"
#include "winlib/Display.h"
#include "winlib/Form.h"
#include "winlib/MessageBox.h"

using winlib::TTabbedNotebook;

// Drives the window layer's controls and functions directly, without the program's main window. Qt
// Test runs the private slots one after another on the single object made in main; it has no
// fields, so each slot builds its own widgets or tables and relies on no earlier slot. Slots that
// raise a message box pass the action that opens it to ExpectBox and check the record it returns.
// The last two slots need no widget: they put tables of input through plain functions.
class WinlibTest : public QObject {
  Q_OBJECT

 private slots:
  // A description that does not hold together fails while the form is
  // made, naming the control, rather than leaving a member null.
  void formDescriptionFaultsNameTheControl() {
    struct Form : winlib::TForm {
      winlib::TEdit* Field = nullptr;
    };
    using Kind = winlib::ControlEntry::Kind;
    const winlib::ControlEntry edit{.name = "Edit1",
                                    .kind = Kind::Edit,
                                    .bounds = {120, 32, 121, 21},
                                    .bind = winlib::BindTo<&Form::Field>};
    // Each row holds one fault. In the last row Edit1 does exist, so the complaint can only be
    // that Edit2, an edit, carries a labelFor.
    const struct {
      std::vector<winlib::ControlEntry> description;
      const char* message;
    } cases[] = {
        {{{.name = "Label1", .kind = Kind::Label, .bounds = {8, 32, 92, 19}, .labelFor = "Edti1"}, edit},
         "Label1 names the missing control Edti1"},
        {{{.name = "Label1",
           .kind = Kind::Label,
           .bounds = {8, 32, 92, 19},
           .bind = winlib::BindTo<&Form::Field>}},
         "Label1 is not a winlib::TEdit"},
        {{edit, edit}, "Edit1 is described twice"},
        {{edit, {.name = "Edit2", .kind = Kind::Edit, .bounds = {120, 64, 121, 21}, .labelFor = "Edit1"}},
         "Edit2 names a control but is no label"},
    };
    for (const auto& c : cases) {
      // A new form for each row, so that controls made before one row's fault cannot clash by name
      // with the next row's.
      Form form;
      // Stays in place if Load throws nothing, so a fault that goes unnoticed fails the comparison
      // below.
      QString message = "nothing thrown";
      try {
        form.Load({.face = {"Tahoma"}, .fontPixels = 11, .lineHeight = 13, .controls = c.description}, 96);
      } catch (const winlib::EFormDescription& fault) {
        message = fault.what();
      }
      QCOMPARE(message, QString(c.message));
    }
    // The counterpart to the faults: a sound description loads, and the bound member is the same
    // object that a search by name finds.
    Form form;
    form.Load({.face = {"Tahoma"}, .fontPixels = 11, .lineHeight = 13, .controls = std::vector{edit}}, 96);
    QCOMPARE(form.Field, form.Client()->findChild<winlib::TEdit*>("Edit1"));
  }

  void notebookRaisesNoEventWhileLoadingAndObeysVeto() {
    QWidget parent;
    TTabbedNotebook notebook(&parent);
    int events = 0, leaving = -1, requested = -1;
    bool allow = true;
    // Reading PageIndex inside the handler shows that the event comes before the change: going
    // from page 0 to 1, it still sees 0 while newTab is already 1. The answer goes back through
    // the allowChange reference.
    notebook.OnChange = [&](QObject*, int newTab, bool& allowChange) {
      ++events;
      leaving = notebook.PageIndex();
      requested = newTab;
      allowChange = allow;
    };
    notebook.SetLoading(true);
    notebook.AddPage("A");
    notebook.AddPage("B");
    // Two real changes while loading, neither of which may raise the event; the second leaves page
    // 0 as the start for the click below.
    notebook.SetPageIndex(1);
    notebook.SetPageIndex(0);
    notebook.SetLoading(false);
    QCOMPARE(events, 0);

    notebook.Tabs()->setCurrentIndex(1);  // as a click would
    QCOMPARE(events, 1);
    QCOMPARE(leaving, 0);
    QCOMPARE(requested, 1);
    QCOMPARE(notebook.PageIndex(), 1);
    // Setting the page that is already current is no change, so the count stays at 1.
    notebook.SetPageIndex(1);
    QCOMPARE(events, 1);

    allow = false;
    // The click moves the tab strip itself, so a veto has to put the strip back as well as keep
    // the page. The count of 2 shows that moving it back raises no further event.
    notebook.Tabs()->setCurrentIndex(0);
    QCOMPARE(events, 2);
    QCOMPARE(notebook.PageIndex(), 1);
    QCOMPARE(notebook.Tabs()->currentIndex(), 1);
  }

  // A failing page-change handler is reported and the page stays.
  void failingPageChangeHandlerVetoes() {
    // Throws without writing to its bool argument, so the veto must come from how BindPageChange
    // treats the exception.
    struct Handler {
      void Change(QObject*, int, bool&) { throw std::runtime_error("refused"); }
    } handler;
    QWidget parent;
    TTabbedNotebook notebook(&parent);
    notebook.AddPage("A");
    notebook.AddPage("B");
    winlib::BindPageChange(&notebook, &handler, &Handler::Change);
    const BoxSeen box = ExpectBox([&] { notebook.Tabs()->setCurrentIndex(1); });
    QCOMPARE(box.text, QString("refused"));
    QCOMPARE(notebook.PageIndex(), 0);
    QCOMPARE(notebook.Tabs()->currentIndex(), 0);
  }

  void notebookArrowKeysWrapOnePageAPress() {
    QWidget parent;
    TTabbedNotebook notebook(&parent);
    notebook.AddPage("A");
    notebook.AddPage("B");
    notebook.AddPage("C");
    int events = 0;
    notebook.OnChange = [&](QObject*, int, bool&) { ++events; };
    // Starting at page 0 of three, the pages run 1, 2, 0, 2, 1: Right and Down go forward, Left
    // and Up go back, and the third and fourth presses wrap. Five events for five presses show
    // that a wrap jumps straight across instead of passing through page 1.
    const std::pair<Qt::Key, int> presses[] = {
        {Qt::Key_Right, 1}, {Qt::Key_Down, 2}, {Qt::Key_Right, 0}, {Qt::Key_Left, 2}, {Qt::Key_Up, 1},
    };
    for (const auto& [key, page] : presses) {
      QTest::keyClick(notebook.Tabs(), key);
      QCOMPARE(notebook.PageIndex(), page);
    }
    QCOMPARE(events, 5);
  }

  // The bar's filled part, from its pixels: its share of the groove (the
  // frame's inside) is the position, within a pixel.
  void shareBarFillsItsShareOfTheGroove() {
    QWidget window;
    auto* bar = new winlib::TProgressBar(&window);
    bar->Place({8, 200, 289, 17});  // as the wage page's
    const QColor fill = bar->palette().color(QPalette::Highlight);
    // Takes two pixels off each side for the frame, so a bar 289 wide has a groove of 285.
    const QRect groove = bar->rect().adjusted(2, 2, -2, -2);
    for (const int position : {10, 19, 23, 24, 100}) {
      bar->setValue(position);
      const QImage shot = bar->grab().toImage();
      // Starting at the left edge makes a bar with no filled pixel count as a share of 0.
      int end = groove.left();  // one past the rightmost filled pixel
      for (int x = groove.left(); x <= groove.right(); ++x)
        if (QColor(shot.pixel(x, groove.center().y())) == fill) end = x + 1;
      const double share = 100.0 * (end - groove.left()) / groove.width();
      // Turns the difference in percent back into pixels. At position 10 a groove of 285 should
      // fill 28.5 pixels, so 28 or 29 pass and 27 or 30 fail.
      QVERIFY2(std::abs(share - position) * groove.width() / 100 <= 1,
               qPrintable(QString("position %1 fills %2 % of the groove").arg(position).arg(share)));
    }
  }

  // The box is as wide as its longest line and the caret after it: a short
  // message never breaks its last word onto a line of its own.
  void shortMessagesKeepOneLine() {
    for (const QString message : {"Floating point overflow.", "Invalid floating point operation.",
                                  "'1.500' is not a valid floating point value.",
                                  "'12 Kronen' is not a valid floating point value."}) {
      int lines = 0;
      // exec returns only once the box has closed, and the box is a local of the first lambda, so
      // the lines are counted in the last one, while it still exists.
      const BoxSeen box = ExpectBox(
          [&] {
            winlib::TMessageBox shown(QMessageBox::Critical, "steuer", message, nullptr);
            shown.exec();
          },
          Qt::Key_Return,
          [&](winlib::TMessageBox* shown) {
            QTextDocument* text = shown->TextView()->document();
            // Asking for the size forces the layout; a block not yet laid out would report no
            // lines. The sum below covers wrapped lines and separate paragraphs alike.
            text->documentLayout()->documentSize();  // laid out
            for (QTextBlock b = text->begin(); b.isValid(); b = b.next()) lines += b.layout()->lineCount();
          });
      QVERIFY2(lines == 1, qPrintable(QString("%1 lines: %2").arg(lines).arg(box.text)));
    }
  }

  // Where the window cannot open, one line says what is missing.
  void displayFromTheEnvironment() {
    // The environment's fields are platform, DISPLAY, WAYLAND_DISPLAY and whether the Wayland
    // plugin is there. With no platform named, DISPLAY wins over Wayland, and Wayland alone makes
    // the program ask Qt for it. A named platform is left as it is, hence the empty last column.
    // "wayland;xcb" passes without the plugin because xcb remains to fall back on, while
    // "wayland;wayland-egl" has nothing else.
    const struct {
      winlib::DisplayEnvironment environment;
      const char* missing;
      const char* platform;  // asked of Qt
    } cases[] = {
        {{"", "", "", true}, "no display: set DISPLAY or WAYLAND_DISPLAY", ""},
        {{"", "", "", false}, "no display: set DISPLAY or WAYLAND_DISPLAY", ""},
        {{"", ":0", "", false}, "", ""},
        {{"", ":0", "wayland-0", false}, "", ""},
        {{"", "", "wayland-0", true}, "", "wayland"},
        {{"", "", "wayland-0", false}, "Wayland needs Qt's Wayland platform: install qt6-wayland", "wayland"},
        {{"wayland", ":0", "wayland-0", false},
         "Wayland needs Qt's Wayland platform: install qt6-wayland",
         ""},
        {{"wayland", ":0", "wayland-0", true}, "", ""},
        {{"offscreen", "", "", false}, "", ""},
        {{"xcb", "", "wayland-0", false}, "", ""},
        // Every Wayland platform of Qt's counts; a list falls back in turn.
        {{"wayland-egl", ":0", "", false}, "Wayland needs Qt's Wayland platform: install qt6-wayland", ""},
        {{"wayland-xcomposite-egl", "", "wayland-0", false},
         "Wayland needs Qt's Wayland platform: install qt6-wayland",
         ""},
        {{"wayland;wayland-egl", ":0", "", false},
         "Wayland needs Qt's Wayland platform: install qt6-wayland",
         ""},
        {{"wayland;xcb", ":0", "", false}, "", ""},
        {{"wayland:option", ":0", "", true}, "", ""},
        {{"xcb:dpi=96", ":0", "", false}, "", ""},
    };
    for (const auto& c : cases) {
      const QString where = c.environment.platform + '|' + c.environment.display + '|' +
                            c.environment.waylandDisplay + '|' + QString::number(c.environment.waylandPlugin);
      QVERIFY2(winlib::MissingDisplay(c.environment) == c.missing, qPrintable(where));
      QVERIFY2(winlib::PlatformFor(c.environment) == c.platform, qPrintable(where));
    }
  }

  // The directory goes, then everything from the first dot: STEUER.V1.EXE becomes STEUER, then
  // Steuer. The first letter keeps its case, so steuer stays small, and a name that starts with a
  // dot leaves an empty title.
  void titleFromTheProgramFileName() {
    const std::pair<const char*, const char*> cases[] = {
        {"STEUER.V1.EXE", "Steuer"}, {"steuer.exe", "steuer"}, {"/usr/bin/steuer", "steuer"},
        {"ÄPFEL.Ü", "Äpfel"},        {"ÉCOLE", "École"},       {".hidden", ""},
    };
    for (const auto& [file, title] : cases)
      QCOMPARE(winlib::ApplicationTitleFromFileName(QString::fromUtf8(file)), QString::fromUtf8(title));
  }
};

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform when it is made. The 0 keeps
  // a value already set, so the tests can be run on another platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  winlib::TApplication application(argc, argv);
  WinlibTest test;
  // The result is nonzero when a test fails, and so becomes the exit code.
  return QTest::qExec(&test, argc, argv);
}

#include "WinlibTest.moc"
