// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include <QMenuBar>

#include "AppIcon.h"
#include "Calculations.h"
#include "identity/Identity.h"
#include "regional/Regional.h"
#include "winlib/Application.h"
#include "winlib/MessageBox.h"

namespace {

using Kind = winlib::ControlEntry::Kind;
using winlib::BindTo;
constexpr int kBig = 16;  // pixels: Tahoma 12 pt at 96 dpi

// Debian's fonts-wine installs a compatible Tahoma outside fontconfig's
// folders, below /usr/share.
constexpr const char* kTahomaFiles[] = {"wine/fonts/tahoma.ttf", "wine/fonts/tahomabd.ttf"};

// The form description, in creation order; positions at 96 dpi. The
// captions and texts are those of the wage page, which the form starts on.
constexpr winlib::ControlEntry kForm1[] = {
    {.name = "Label1",
     .kind = Kind::Label,
     .bounds = {8, 32, 92, 19},
     .fontPixels = kBig,
     .content = "Lohn/Gehalt:",
     .labelFor = "Edit1",
     .bind = BindTo<&TForm1::Label1>},
    {.name = "Label2",
     .kind = Kind::Label,
     .bounds = {248, 32, 50, 19},
     .fontPixels = kBig,
     .content = "Kronen",
     .bind = BindTo<&TForm1::Label2>},
    {.name = "Label3",
     .kind = Kind::Label,
     .bounds = {8, 112, 60, 19},
     .fontPixels = kBig,
     .content = "Steuern:",
     .labelFor = "Edit2",
     .bind = BindTo<&TForm1::Label3>},
    {.name = "Label4",
     .kind = Kind::Label,
     .bounds = {8, 136, 107, 19},
     .fontPixels = kBig,
     .content = "Sozialabgaben:",
     .labelFor = "Edit3",
     .bind = BindTo<&TForm1::Label4>},
    {.name = "Label5",
     .kind = Kind::Label,
     .bounds = {248, 112, 50, 19},
     .fontPixels = kBig,
     .content = "Kronen",
     .bind = BindTo<&TForm1::Label5>},
    {.name = "Label6",
     .kind = Kind::Label,
     .bounds = {248, 136, 50, 19},
     .fontPixels = kBig,
     .content = "Kronen",
     .bind = BindTo<&TForm1::Label6>},
    {.name = "Label7",
     .kind = Kind::Label,
     .bounds = {8, 168, 68, 19},
     .fontPixels = kBig,
     .bold = true,
     .content = "Gesamt:",
     .labelFor = "Edit4",
     .bind = BindTo<&TForm1::Label7>},
    {.name = "Label8",
     .kind = Kind::Label,
     .bounds = {248, 168, 50, 19},
     .fontPixels = kBig,
     .content = "Kronen",
     .bind = BindTo<&TForm1::Label8>},
    {.name = "Label9",
     .kind = Kind::Label,
     .bounds = {8, 224, 5, 19},
     .fontPixels = kBig,
     .bind = BindTo<&TForm1::Label9>},
    {.name = "TabbedNotebook1",
     .kind = Kind::TabbedNotebook,
     .bounds = {0, 0, 305, 25},
     .content = "Lohnsteuer|Mehrwertsteuer",
     .tabOrder = 6,
     .bind = BindTo<&TForm1::TabbedNotebook1>},
    {.name = "Edit1",
     .kind = Kind::Edit,
     .bounds = {120, 32, 121, 21},
     .content = "0",
     .tabOrder = 1,
     .bind = BindTo<&TForm1::Edit1>},
    {.name = "Button1",
     .kind = Kind::Button,
     .bounds = {8, 64, 289, 25},
     .fontPixels = kBig,
     .content = "Steuern/Sozialabgaben berechnen",
     .tabOrder = 2,
     .bind = BindTo<&TForm1::Button1>},
    {.name = "Edit2",
     .kind = Kind::ReadOnlyEdit,
     .bounds = {120, 112, 121, 21},
     .tabOrder = 3,
     .bind = BindTo<&TForm1::Edit2>},
    {.name = "Edit3",
     .kind = Kind::ReadOnlyEdit,
     .bounds = {120, 136, 121, 21},
     .tabOrder = 4,
     .bind = BindTo<&TForm1::Edit3>},
    {.name = "Edit4",
     .kind = Kind::ReadOnlyEdit,
     .bounds = {120, 168, 121, 21},
     .tabOrder = 5,
     .bind = BindTo<&TForm1::Edit4>},
    {.name = "ProgressBar1",
     .kind = Kind::ProgressBar,
     .bounds = {8, 200, 289, 17},
     .bind = BindTo<&TForm1::ProgressBar1>},
};

}  // namespace

TForm1::TForm1(int dpi) : decimalSeparator_{regional::DecimalSeparator()} {
  setObjectName("Form1");
  setWindowTitle(STEUER_WINDOW_TITLE);
  setWindowIcon(QPixmap(AppIconXpm()));
  MainMenu1 = menuBar();
  MainMenu1->setObjectName("MainMenu1");
  Info1 = MainMenu1->addAction("&Info");
  Info1->setObjectName("Info1");
  Schlieen1 = MainMenu1->addAction("&Schließen");
  Schlieen1->setObjectName("Schlieen1");
  Load({.face = {.family = "Tahoma", .files = kTahomaFiles},
        .fontPixels = 11,  // Tahoma 8 pt at 96 dpi
        .lineHeight = 13,  // its character cell
        .controls = kForm1},
       dpi);
  ProgressBar1->setAccessibleName("Anteil der Abgaben am Lohn");
  resultAnnouncer_ = new winlib::TAnnouncer(this);
  BindEvents();
  SetActiveControl(Edit1);
  SetBounds(192, 114, 305, 258);
}

void TForm1::BindEvents() {
  // A press calculates, then tells screen readers what is shown now, also
  // after a failure (whose error box comes first).
  winlib::BindInOrder(Button1, &QPushButton::clicked, this, &TForm1::Button1Click, &TForm1::DescribeResults);
  winlib::Bind(Info1, &QAction::triggered, this, &TForm1::Info1Click);
  winlib::Bind(Schlieen1, &QAction::triggered, this, &TForm1::Schlieen1Click);
  winlib::BindPageChange(TabbedNotebook1, this, &TForm1::TabbedNotebook1Change);
}
void TForm1::Button1Click(QObject*) {
  if (TabbedNotebook1->PageIndex() == static_cast<int>(CalculatorPage::Wage)) {
    const steuer_wage_result r = WageLevies(Edit1->text(), decimalSeparator_);
    Edit2->SetText(QString::fromUtf8(r.tax_text));
    Edit3->SetText(QString::fromUtf8(r.social_text));
    Edit4->SetText(QString::fromUtf8(r.total_text));
    if (!r.has_share) RaiseNoShare();
    ProgressBar1->setValue(r.share_position);
    Label9->SetCaption(QString::fromUtf8(r.share_text));
  }
  if (TabbedNotebook1->PageIndex() == static_cast<int>(CalculatorPage::Vat))
    Edit2->SetText(Vat(Edit1->text(), decimalSeparator_));
}

// Texts already shown keep their separator.
void TForm1::SettingsChanged() { decimalSeparator_ = regional::DecimalSeparator(); }

// Called before the switch: the page index is still the page being left.
void TForm1::TabbedNotebook1Change(QObject*, int, bool&) {
  if (TabbedNotebook1->PageIndex() == static_cast<int>(CalculatorPage::Wage))
    ApplyPageLayout(CalculatorPage::Vat);
  if (TabbedNotebook1->PageIndex() == static_cast<int>(CalculatorPage::Vat))
    ApplyPageLayout(CalculatorPage::Wage);
}

// After a calculation (or its failure) the results on screen are announced
// to screen readers and kept as the button's description, so a user hears
// them without leaving the button.
void TForm1::DescribeResults(QObject*) {
  const struct {
    winlib::TLabel* caption;
    winlib::TEdit* field;
    winlib::TLabel* unit;
  } rows[] = {{Label3, Edit2, Label5}, {Label4, Edit3, Label6}, {Label7, Edit4, Label8}};
  QStringList parts;
  for (const auto& row : rows)
    if (!row.field->isHidden() && !row.field->text().isEmpty())
      parts << row.caption->Caption() + ' ' + row.field->text() + ' ' + row.unit->Caption();
  if (!Label9->isHidden() && !Label9->Caption().isEmpty()) parts << Label9->Caption();
  const QString results = parts.join(", ");
  Button1->setAccessibleDescription(results);
  resultAnnouncer_->Announce(results);
}

// What entering a page does to each control: shows or hides it, and sets
// its caption or text. The wage page's are the described ones.
void TForm1::ApplyPageLayout(CalculatorPage page) {
  const bool vat = page == CalculatorPage::Vat;
  struct Row {
    QWidget* control;
    bool visible;
    const char* vatContent = nullptr;  // set on entering the VAT page; nullptr: kept
    bool reset = false;                // entering the wage page puts back the described content
  };
  const Row rows[] = {
      {.control = Button1, .visible = true, .vatContent = "Mehrwertsteuer berechnen", .reset = true},
      {.control = Edit1, .visible = true, .vatContent = "0", .reset = true},
      {.control = Edit2, .visible = true, .vatContent = "", .reset = true},
      {.control = Edit3, .visible = !vat, .reset = true},
      {.control = Edit4, .visible = !vat, .reset = true},
      {.control = Label1, .visible = true, .vatContent = "Preis:", .reset = true},
      {.control = Label2, .visible = true},
      {.control = Label3, .visible = true, .vatContent = "MwSt:", .reset = true},
      {.control = Label4, .visible = !vat},
      {.control = Label5, .visible = true},
      {.control = Label6, .visible = !vat},
      {.control = Label7, .visible = !vat},
      {.control = Label8, .visible = !vat},
      {.control = Label9, .visible = !vat},
      {.control = ProgressBar1, .visible = !vat},
  };
  Button1->setAccessibleDescription({});
  for (const Row& row : rows) {
    row.control->setVisible(row.visible);
    if (vat && row.vatContent) winlib::SetContent(row.control, QString::fromUtf8(row.vatContent));
    if (!vat && row.reset) winlib::SetContent(row.control, DesignedContent(row.control));
  }
}

void TForm1::Info1Click(QObject*) {
  winlib::TMessageBox box(QMessageBox::NoIcon, winlib::Application->Title(),
                          QString::fromUtf8(STEUER_INFO_TEXT), this);
  box.setObjectName("InfoBox");
  box.exec();
}

void TForm1::Schlieen1Click(QObject*) { close(); }
