// SPDX-License-Identifier: MIT
// The main window at start, its keyboard rules, its pages' keys, the
// failure report, scaling and scrolling.
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <cmath>

#include "UiFixture.h"
#include "common/LocaleEnvironments.h"
#include "ui/AppIcon.h"
#include "ui/Calculations.h"
#include "winlib/Application.h"
#include "winlib/Fonts.h"

using winlib::TTabbedNotebook;

namespace {

// Empty when every caption fits, measured with each control's own font: a
// caption ends before the field to its right, "Kronen" lies between its
// field and the form's right edge, the button's caption fits inside the
// button, and each row's caption is no taller than its row's spacing.
QString CaptionMisfit(const TForm1& form) {
  const auto advance = [](const QWidget* control, const QString& text) {
    return QFontMetrics(control->font()).horizontalAdvance(text);
  };
  const std::pair<winlib::TLabel*, QWidget*> rows[] = {{form.Label1, form.Edit1},
                                                       {form.Label3, form.Edit2},
                                                       {form.Label4, form.Edit3},
                                                       {form.Label7, form.Edit4}};
  for (const auto& [caption, field] : rows) {
    if (caption->x() + advance(caption, caption->Caption()) >= field->x())
      return caption->Caption() + " runs under its field";
    if (caption->width() < advance(caption, caption->Caption())) return caption->Caption() + " is cut";
  }
  const int formRight = form.TabbedNotebook1->geometry().right();
  for (const winlib::TLabel* kronen : {form.Label2, form.Label5, form.Label6, form.Label8}) {
    if (kronen->x() <= form.Edit1->geometry().right()) return kronen->objectName() + " overlaps its field";
    if (kronen->x() + advance(kronen, kronen->Caption()) > formRight + 1)
      return kronen->objectName() + " runs past the form's edge";
  }
  if (advance(form.Button1, form.Button1->text()) + 8 >= form.Button1->width())
    return "the button's caption touches its frame";
  if (form.Label3->geometry().bottom() >= form.Label4->y() ||
      form.Label4->geometry().bottom() >= form.Label7->y())
    return "captions taller than their rows";
  return {};
}

// WCAG's relative luminance and contrast ratio.
double Luminance(QColor c) {
  const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A caption's contrast in a screenshot: its strongest ink against the face
// around it, the most common colour of its area.
double CaptionContrast(const QImage& shot, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y)];
  QRgb face = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > counts.value(face)) face = it.key();
  double strongest = 1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    strongest = std::max(strongest, Contrast(QColor(face), QColor(it.key())));
  return strongest;
}

// Where the window shows text on its own face: the captions, the tabs and
// the menu titles, in the window's coordinates.
QList<std::pair<QString, QRect>> CaptionAreas(const TForm1& form) {
  QList<std::pair<QString, QRect>> areas;
  for (const winlib::TLabel* label : form.Client()->findChildren<winlib::TLabel*>())
    if (label->isVisible() && !label->Caption().isEmpty())
      areas.append({label->Caption(), QRect(label->mapTo(&form, QPoint()), label->size())});
  const QTabBar* tabs = form.TabbedNotebook1->Tabs();
  for (int i = 0; i < tabs->count(); ++i)
    areas.append({tabs->tabText(i), tabs->tabRect(i).translated(tabs->mapTo(&form, QPoint()))});
  for (QAction* item : {form.Info1, form.Schlieen1})
    areas.append({item->text(),
                  form.MainMenu1->actionGeometry(item).translated(form.MainMenu1->mapTo(&form, QPoint()))});
  return areas;
}

QPalette DarkPalette() {
  QPalette dark;
  const QColor face(49, 54, 59), field(35, 38, 41), text(239, 240, 241);
  for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Mid, QPalette::AlternateBase})
    dark.setColor(role, face);
  for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText})
    dark.setColor(role, text);
  dark.setColor(QPalette::Base, field);
  dark.setColor(QPalette::Light, face.lighter(150));
  dark.setColor(QPalette::Dark, face.darker(150));
  dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
  return dark;
}

// The texts of a field's context menu, without access letters and shortcuts.
QStringList ContextMenuTexts(QLineEdit* field) {
  const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) texts << action->text().remove('&').section('\t', 0, 0);
  return texts;
}

// The window as described, at 96 dpi: the notebook, Edit1, Button1,
// Edit2..Edit4 and the bar, then where Label1..Label9 stand.
const QList<QRect> kDesignGeometry = {{0, 0, 305, 25},     {120, 32, 121, 21},  {8, 64, 289, 25},
                                      {120, 112, 121, 21}, {120, 136, 121, 21}, {120, 168, 121, 21},
                                      {8, 200, 289, 17}};
const QList<QPoint> kDesignLabelPositions = {{8, 32},    {248, 32}, {8, 112},   {8, 136}, {248, 112},
                                             {248, 136}, {8, 168},  {248, 168}, {8, 224}};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initialStateMatchesTheDescription() {
    auto form = ShowForm();
    const QList<QWidget*> inGeometryOrder = {form->TabbedNotebook1, form->Edit1, form->Button1,
                                             form->Edit2,           form->Edit3, form->Edit4,
                                             form->ProgressBar1};
    for (int i = 0; i < inGeometryOrder.size(); ++i)
      QCOMPARE(inGeometryOrder[i]->geometry(), kDesignGeometry[i]);
    // Labels size themselves to their captions.
    const struct {
      winlib::TLabel* label;
      int width;
      const char* caption;
    } labels[] = {
        {form->Label1, 92, "Lohn/Gehalt:"},    {form->Label2, 50, "Kronen"}, {form->Label3, 60, "Steuern:"},
        {form->Label4, 107, "Sozialabgaben:"}, {form->Label5, 50, "Kronen"}, {form->Label6, 50, "Kronen"},
        {form->Label7, 68, "Gesamt:"},         {form->Label8, 50, "Kronen"}, {form->Label9, 0, ""},
    };
    for (int i = 0; i < std::ssize(labels); ++i) {
      const auto& l = labels[i];
      QCOMPARE(l.label->pos(), kDesignLabelPositions[i]);
      QCOMPARE(l.label->width(), l.width);
      QCOMPARE(l.label->Caption(), QString::fromUtf8(l.caption));
      QCOMPARE(l.label->height(), 19);  // Tahoma 16 px: its full character cell
      QCOMPARE(l.label->font().pixelSize(), 16);
      QVERIFY(l.label->isVisible());
    }
    QVERIFY(QFontInfo(form->Label7->font()).bold());
    QCOMPARE(QFontInfo(form->Label1->font()).family(), QString("Tahoma"));
    QCOMPARE(form->Edit1->font().pixelSize(), 11);
    QCOMPARE(form->Button1->font().pixelSize(), 16);
    QCOMPARE(form->TabbedNotebook1->Tabs()->font().pixelSize(), 11);
    QCOMPARE(winlib::LineHeight(form->Edit1->font()), 13);

    QCOMPARE(form->windowTitle(), QString("Steuerberechnung Kelvora"));
    QCOMPARE(form->Scroller()->size(), QSize(305, 258));
    if (ProgramPlacesWindows()) QCOMPARE(form->pos(), QPoint(192, 114));
    QCOMPARE(form->TabbedNotebook1->PageIndex(), 0);
    QCOMPARE(form->TabbedNotebook1->Tabs()->tabText(0), QString("Lohnsteuer"));
    QCOMPARE(form->TabbedNotebook1->Tabs()->tabText(1), QString("Mehrwertsteuer"));
    QCOMPARE(form->Button1->text(), QString("Steuern/Sozialabgaben berechnen"));
    QVERIFY(!form->Button1->isDefault());
    QCOMPARE(form->Edit1->text(), QString("0"));
    QVERIFY(form->Edit1->hasFocus());
    QCOMPARE(form->Edit1->selectedText(), QString("0"));
    for (winlib::TEdit* e : {form->Edit2, form->Edit3, form->Edit4}) {
      QVERIFY(e->text().isEmpty());
      QVERIFY(e->isReadOnly());
    }
    QVERIFY(!form->Edit1->isReadOnly());
    QCOMPARE(form->ProgressBar1->value(), 0);
    QCOMPARE(form->ProgressBar1->maximum(), 100);
    QCOMPARE(form->ProgressBar1->focusPolicy(), Qt::NoFocus);
    QVERIFY(!form->Scroller()->horizontalScrollBar()->isVisible());
    QVERIFY(!form->Scroller()->verticalScrollBar()->isVisible());
    QVERIFY(!form->windowIcon().isNull());
    const QImage icon(AppIconXpm());
    QCOMPARE(icon.size(), QSize(32, 32));
    QVERIFY(icon.colorCount() <= 16);
  }

  // The bold caption must carry clearly more ink than the same caption in
  // the regular face, at every resolution, and stay about 68 px wide at 96.
  void boldCaptionLooksBold_data() {
    QTest::addColumn<int>("dpi");
    for (int dpi : {96, 120, 144, 192}) QTest::newRow(qPrintable(QString::number(dpi))) << dpi;
  }
  void boldCaptionLooksBold() {
    QFETCH(int, dpi);
    auto form = ShowForm(dpi);
    winlib::TLabel regular(form->Client());
    QFont font = form->Label7->font();
    font.setBold(false);
    regular.setFont(font);
    regular.SetCaption(form->Label7->Caption());
    const auto ink = [](QWidget* w) {
      const QImage image = w->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
      const int background = qGray(w->palette().color(QPalette::Window).rgb());
      double sum = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          sum += std::max(0, background - image.pixelColor(x, y).value());
      return sum;
    };
    const double ratio = ink(form->Label7) / ink(&regular);
    QVERIFY2(ratio > 1.2, qPrintable(QString("bold/regular ink %1").arg(ratio)));
    if (dpi == 96) QVERIFY(std::abs(form->Label7->width() - 68) <= 2);
  }

  void menuHasTwoItemsWithAccessLetters() {
    auto form = ShowForm();
    const QList<QAction*> items = form->MainMenu1->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QString("&Info"));
    QCOMPARE(items[1]->text(), QString("&Schließen"));
    for (QAction* item : items) QVERIFY(!item->menu());
  }

  void tabOrderSkipsHiddenControls() {
    auto form = ShowForm();
    const QList<QWidget*> order = {
        form->Button1, form->Edit2, form->Edit3, form->Edit4, form->TabbedNotebook1->Tabs(), form->Edit1};
    for (QWidget* expected : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), expected);
    }
    form->Edit3->hide();
    form->Edit4->hide();
    QTest::keyClick(form->Edit1, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->TabbedNotebook1->Tabs());
  }

  void keyboardEntrySelectsAllAndClickPlacesTheCaret() {
    auto form = ShowForm();
    Type(form->Edit1, "2000");
    QTest::keyClick(form->Edit1, Qt::Key_Tab);
    QTest::keyClick(form->Button1, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(form->Edit1->selectedText(), QString("2000"));
    QTest::keyClick(form->Edit1, Qt::Key_Tab);
    QTest::mouseClick(form->Edit1, Qt::LeftButton, {}, QPoint(3, 10));
    QVERIFY(!form->Edit1->hasSelectedText());
  }

  void enterAndEscapeDoNothingOutsideTheButton() {
    auto form = ShowForm();
    Type(form->Edit1, "2000");
    for (QWidget* w : {static_cast<QWidget*>(form->Edit1), static_cast<QWidget*>(form->Edit2)}) {
      w->setFocus();
      QTest::keyClick(w, Qt::Key_Return);
      QTest::keyClick(w, Qt::Key_Escape);
    }
    QVERIFY(form->Edit2->text().isEmpty());
    QVERIFY(form->isVisible());
  }

  void buttonKeys() {
    auto form = ShowForm();
    Type(form->Edit1, "2000");
    QTest::keyClick(form->Edit1, Qt::Key_Tab);
    QVERIFY(form->Button1->hasFocus());
    // The main Enter key and the keypad's, each with a chord held.
    for (const auto& [key, keypad] :
         {std::pair{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}})
      for (const auto chord : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(form->Button1, key, keypad | chord);
        QVERIFY2(form->Edit2->text().isEmpty(), qPrintable(QString("key %1 with %2").arg(key).arg(chord)));
      }
    QTest::keyClick(form->Button1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(form->Edit2->text(), QString("300"));
    form->Edit2->clear();
    QTest::keyClick(form->Button1, Qt::Key_Return);
    QCOMPARE(form->Edit2->text(), QString("300"));
    form->Edit2->clear();
    QTest::keyClick(form->Button1, Qt::Key_Space);
    QCOMPARE(form->Edit2->text(), QString("300"));
    QTest::keyClick(form->Button1, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), form->Edit2);
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), form->Edit1);
  }

  // The page keys of tabbed programs work wherever the focus is, and go
  // through the same before-change event as a click: entering the VAT page
  // relabels the button and resets the amount.
  void pageKeysFromAnywhereInTheWindow() {
    auto form = ShowForm();
    const QString vatCaption = "Mehrwertsteuer berechnen";
    const struct {
      QWidget* focus;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int page;
    } presses[] = {
        {form->Edit1, Qt::Key_Tab, Qt::ControlModifier, 1},
        {form->Edit1, Qt::Key_Tab, Qt::ControlModifier, 0},
        {form->Button1, Qt::Key_PageUp, Qt::ControlModifier, 1},
        {form->Edit2, Qt::Key_PageDown, Qt::ControlModifier, 0},
        {form->Edit1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {form->TabbedNotebook1->Tabs(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
    };
    for (const auto& press : presses) {
      press.focus->setFocus();
      Type(form->Edit1, "123");
      QTest::keyClick(press.focus, press.key, press.modifiers);
      QCOMPARE(form->TabbedNotebook1->PageIndex(), press.page);
      QCOMPARE(form->Button1->text() == vatCaption, press.page == 1);
      QCOMPARE(form->Edit1->text(), QString("0"));
    }
  }

  void failureReportShowsPlainTextWithFullStop() {
    auto form = ShowForm();
    form->Edit1->setText("<b>fett</b>");
    const BoxSeen box = ExpectBox([&] { QTest::mouseClick(form->Button1, Qt::LeftButton); });
    QVERIFY(box.shown);
    QCOMPARE(box.text, QString("'<b>fett</b>' is not a valid floating point value."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, winlib::Application->Title());
    const BoxSeen other =
        ExpectBox([] { winlib::Application->Guard([] { throw std::runtime_error("x."); }); });
    QCOMPARE(other.text, QString("x."));
  }

  // Hand-computed for Tahoma (cell = round(px * 2049/2048) + round(px * 423/2048)):
  // the window font is 11 px * dpi/96, its cell r gives k = r/13, edges
  // scale by k, own fonts are 16 px * k, edits are their font's cell + 8.
  void scalingTable_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("windowFont");
    QTest::addColumn<int>("cell");  // r; k = r / 13
    QTest::addColumn<int>("bigFont");
    QTest::addColumn<int>("bigCell");
    QTest::addColumn<QList<QRect>>("geometry");  // Notebook, Edit1, Button1, Edit2..4, ProgressBar1
    QTest::addColumn<QList<QPoint>>("labels");   // Label1..Label9
    QTest::newRow("96 dpi") << 96 << 11 << 13 << 16 << 19 << kDesignGeometry << kDesignLabelPositions;
    QTest::newRow("120 dpi") << 120 << 14 << 17 << 21 << 25
                             << QList<QRect>{{0, 0, 399, 33},     {157, 42, 158, 25},  {10, 84, 378, 32},
                                             {157, 146, 158, 25}, {157, 178, 158, 25}, {157, 220, 158, 25},
                                             {10, 262, 378, 22}}
                             << QList<QPoint>{{10, 42},   {324, 42}, {10, 146},  {10, 178}, {324, 146},
                                              {324, 178}, {10, 220}, {324, 220}, {10, 293}};
    QTest::newRow("144 dpi") << 144 << 17 << 21 << 26 << 31
                             << QList<QRect>{{0, 0, 493, 40},     {194, 52, 195, 29},  {13, 103, 467, 41},
                                             {194, 181, 195, 29}, {194, 220, 195, 29}, {194, 271, 195, 29},
                                             {13, 323, 467, 28}}
                             << QList<QPoint>{{13, 52},   {401, 52}, {13, 181},  {13, 220}, {401, 181},
                                              {401, 220}, {13, 271}, {401, 271}, {13, 362}};
    QTest::newRow("192 dpi") << 192 << 22 << 27 << 33 << 40
                             << QList<QRect>{{0, 0, 633, 52},     {249, 66, 252, 35},  {17, 133, 600, 52},
                                             {249, 233, 252, 35}, {249, 282, 252, 35}, {249, 349, 252, 35},
                                             {17, 415, 600, 36}}
                             << QList<QPoint>{{17, 66},   {515, 66}, {17, 233},  {17, 282}, {515, 233},
                                              {515, 282}, {17, 349}, {515, 349}, {17, 465}};
  }
  void scalingTable() {
    QFETCH(int, dpi);
    QFETCH(int, windowFont);
    QFETCH(int, cell);
    QFETCH(int, bigFont);
    QFETCH(int, bigCell);
    QFETCH(QList<QRect>, geometry);
    QFETCH(QList<QPoint>, labels);
    auto form = ShowForm(dpi);
    QCOMPARE(form->font().pixelSize(), windowFont);
    QCOMPARE(winlib::LineHeight(form->Edit1->font()), cell);
    const QList<QWidget*> controls = {form->TabbedNotebook1, form->Edit1, form->Button1,     form->Edit2,
                                      form->Edit3,           form->Edit4, form->ProgressBar1};
    for (int i = 0; i < controls.size(); ++i) QCOMPARE(controls[i]->geometry(), geometry[i]);
    const QList<winlib::TLabel*> captions = {form->Label1, form->Label2, form->Label3,
                                             form->Label4, form->Label5, form->Label6,
                                             form->Label7, form->Label8, form->Label9};
    for (int i = 0; i < captions.size(); ++i) {
      QCOMPARE(captions[i]->pos(), labels[i]);
      QCOMPARE(captions[i]->font().pixelSize(), bigFont);
      QCOMPARE(captions[i]->height(), bigCell);
    }
    QCOMPARE(form->Button1->font().pixelSize(), bigFont);
    // Unscaled: the tab font, the window's place and its client area.
    QCOMPARE(form->TabbedNotebook1->Tabs()->font().pixelSize(), 11);
    if (ProgramPlacesWindows()) QCOMPARE(form->pos(), QPoint(192, 114));
    QCOMPARE(form->Scroller()->size(), QSize(305, 258));

    const QString misfit = CaptionMisfit(*form);
    QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
  }

  // Where Tahoma is missing, the face that stands in is sized so that the
  // same relations hold, and never larger than Tahoma's sizes. The test
  // command runs this once more with Tahoma hidden.
  void captionsFitWithAnyFont_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("bigFont");  // Tahoma's size: the largest allowed
    QTest::newRow("96 dpi") << 96 << 16;
    QTest::newRow("120 dpi") << 120 << 21;
    QTest::newRow("144 dpi") << 144 << 26;
    QTest::newRow("192 dpi") << 192 << 33;
  }
  void captionsFitWithAnyFont() {
    QFETCH(int, dpi);
    QFETCH(int, bigFont);
    if (qEnvironmentVariableIsSet("STEUER_TEST_WITHOUT_TAHOMA"))
      QVERIFY2(QFontInfo(winlib::FaceFont("Tahoma", bigFont)).family() != "Tahoma", "Tahoma was not hidden");
    auto form = ShowForm(dpi);
    for (QWidget* control : std::initializer_list<QWidget*>{form->Label1, form->Label7, form->Button1})
      QVERIFY(control->font().pixelSize() <= bigFont);
    const QString misfit = CaptionMisfit(*form);
    QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
  }

  // A desktop switching between light and dark while the program runs: the
  // face follows the palette, so every caption stays readable.
  void captionsStayReadableWhenThePaletteChanges() {
    auto form = ShowForm();
    Type(form->Edit1, "2000");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const QPalette light = QApplication::palette();
    for (const auto& [name, palette] :
         {std::pair{"light", light}, {"dark", DarkPalette()}, {"light again", light}}) {
      QApplication::setPalette(palette);
      QCoreApplication::processEvents();  // the widgets learn of it by posted events
      const QImage shot = form->grab().toImage();
      for (const auto& [caption, area] : CaptionAreas(*form)) {
        const double contrast = CaptionContrast(shot, area);
        QVERIFY2(contrast >= 4.5,
                 qPrintable(QString("%1, %2: contrast %3").arg(name, caption).arg(contrast)));
      }
    }
  }

  // Qt's own texts follow the user's language, now and after a change.
  // The test command also runs this alone, in a fresh process: that it
  // holds from the start is only seen there.
  void qtTextsInTheUsersLanguage() {
    auto form = ShowForm();
    const auto switchTo = [](const char* lang) {
      qputenv("LANG", lang);
      QEvent change(QEvent::LocaleChange);
      QApplication::sendEvent(qApp, &change);
    };
    QStringList texts = ContextMenuTexts(form->Edit1);
    QVERIFY2(texts.contains("Kopieren") && texts.contains("Einfügen"), qPrintable(texts.join(", ")));
    switchTo("C");
    texts = ContextMenuTexts(form->Edit1);
    QVERIFY2(texts.contains("Copy") && texts.contains("Paste"), qPrintable(texts.join(", ")));
    switchTo("de_DE.UTF-8");
    QVERIFY(ContextMenuTexts(form->Edit1).contains("Kopieren"));
    QCOMPARE(form->Label1->Caption(), QString("Lohn/Gehalt:"));  // our own texts stay
  }

  // However long the message, the error box fits the screen: the text wraps
  // within half its width, inside a word too, scrolls where it is taller,
  // and every character can be copied from it.
  void errorBoxFitsTheScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrapped");  // wider than half the screen in one line
    QTest::newRow("600 letters") << QString(600, 'x') << true;
    QTest::newRow("a full field") << QString(32767, '1') << true;
    QTest::newRow("many lines") << QString("1\n").repeated(500) << false;
  }
  void errorBoxFitsTheScreen() {
    QFETCH(QString, text);
    QFETCH(bool, wrapped);
    auto form = ShowForm();
    const QString message =
        "'" + QString(text).replace("\n", "\\n") + "' is not a valid floating point value.";
    QString copied;
    const BoxSeen box =
        ExpectBox([&] { winlib::Application->Guard([&] { throw ECalculation(message.toStdString()); }); },
                  Qt::Key_Return,
                  [&](winlib::TMessageBox* shown) {
                    // What Copy would put on the clipboard, which a headless
                    // compositor without a seat does not have.
                    shown->TextView()->selectAll();
                    copied = shown->TextView()->textCursor().selection().toPlainText();
                  });
    QVERIFY(box.shown);
    QCOMPARE(copied, message);
    const QRect screen = form->screen()->availableGeometry();
    const int scrollBar = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QVERIFY2(box.textArea.width() <= screen.width() / 2 + scrollBar,
             qPrintable(QString::number(box.textArea.width())));
    if (wrapped)  // the lines use the width they may have
      QVERIFY2(box.textArea.width() >= screen.width() / 2, qPrintable(QString::number(box.textArea.width())));
    QVERIFY2(box.frame.width() <= screen.width() && box.frame.height() <= screen.height(),
             qPrintable(QString("%1 x %2").arg(box.frame.width()).arg(box.frame.height())));
    if (ProgramPlacesWindows()) QVERIFY(screen.contains(box.frame));
  }

  void scrollBarsWhenSmallerAndNothingMovesWhenResized() {
    auto form = ShowForm();
    // The scroll range reaches the last pixel of the controls: the
    // notebook's right edge (0 + 305) and the sentence's bottom (224 + 19).
    QCOMPARE(form->Client()->size(), QSize(305, 243));
    const QRect button = form->Button1->geometry();
    form->resize(200, 150);
    QTRY_VERIFY_WITH_TIMEOUT(form->Scroller()->horizontalScrollBar()->isVisible(), kHungMs);
    QTRY_VERIFY_WITH_TIMEOUT(form->Scroller()->verticalScrollBar()->isVisible(), kHungMs);
    form->resize(800, 600);
    QTRY_VERIFY_WITH_TIMEOUT(!form->Scroller()->horizontalScrollBar()->isVisible(), kHungMs);
    QTRY_VERIFY_WITH_TIMEOUT(!form->Scroller()->verticalScrollBar()->isVisible(), kHungMs);
    QCOMPARE(form->Button1->geometry(), button);
  }

  // Tabbing through a window smaller than its controls brings each focused
  // control into view from its start: a control wider than the view shows
  // its left edge, and the captions before it stay readable.
  void tabbingShowsEachControlFromItsStart() {
    auto form = ShowForm(144);
    QTRY_VERIFY_WITH_TIMEOUT(form->Scroller()->horizontalScrollBar()->isVisible(), kHungMs);
    QWidget* viewport = form->Scroller()->viewport();
    QVERIFY(form->Button1->width() > viewport->width());
    for (int step = 0; step < 6; ++step) {
      QTest::keyClick(QApplication::focusWidget(), step < 3 ? Qt::Key_Tab : Qt::Key_Backtab);
      QWidget* focused = QApplication::focusWidget();
      const QRect shown(focused->mapTo(viewport, QPoint(0, 0)), focused->size());
      QVERIFY2(shown.left() >= 0 && shown.top() >= 0 && shown.top() < viewport->height(),
               qPrintable(QString("%1 at %2,%3 in a view of %4 x %5")
                              .arg(focused->objectName())
                              .arg(shown.left())
                              .arg(shown.top())
                              .arg(viewport->width())
                              .arg(viewport->height())));
      if (shown.width() <= viewport->width()) QVERIFY(shown.right() < viewport->width());
      if (focused == form->Button1) QVERIFY(form->Label1->mapTo(viewport, QPoint(0, 0)).x() >= 0);
    }
  }

  // Each announced change of the system's settings re-reads the separator;
  // texts already shown keep theirs.
  void settingsChangeRereadsTheSeparator() {
    auto form = ShowForm();
    QCOMPARE(form->DecimalSeparator(), U',');
    for (QEvent::Type change : {QEvent::LocaleChange, QEvent::ThemeChange}) {
      qputenv("LANG", "C");
      QEvent event(change);
      QApplication::sendEvent(qApp, &event);
      QCOMPARE(form->DecimalSeparator(), U'.');
      qputenv("LANG", "de_DE.UTF-8");
      QApplication::sendEvent(qApp, &event);
      QCOMPARE(form->DecimalSeparator(), U',');
    }
  }

  // Which variable decides: the separator and Qt's language, for each
  // environment of the shared table, re-read on a change of the settings.
  void localeFromTheEnvironment() {
    auto form = ShowForm();
    const char* const names[] = {"LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG"};
    const auto apply = [&](const QString& variables) {
      for (const char* name : names) qunsetenv(name);
      for (const QString& word : variables.split(' ', Qt::SkipEmptyParts))
        qputenv(qPrintable(word.section('=', 0, 0)), word.section('=', 1).toLocal8Bit());
      QEvent change(QEvent::LocaleChange);
      QApplication::sendEvent(qApp, &change);
    };
    for (const LocaleEnvironment& e : kLocaleEnvironments) {
      apply(e.variables);
      QVERIFY2(form->DecimalSeparator() == static_cast<char32_t>(e.separator), e.variables);
      QVERIFY2(ContextMenuTexts(form->Edit1).contains("Kopieren") == e.germanQtTexts, e.variables);
    }
    apply("LANG=de_DE.UTF-8");  // as the other checks expect it
  }
};

int RunTests(int argc, char** argv) {
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
