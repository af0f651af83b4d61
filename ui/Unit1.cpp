// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include <QMenuBar>

#include "AppIcon.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "regional/Regional.h"
#include "winlib/Application.h"
#include "winlib/MessageBox.h"

namespace {

using Kind = winlib::ControlEntry::Kind;
constexpr int kBig = 16;  // pixels: Tahoma 12 pt at 96 dpi

// The form description, in creation order. Positions at 96 dpi.
constexpr winlib::ControlEntry kForm1[] = {
    // name, kind, left/top/width/height, font pixels, bold, content, tab order, names the field
    {"Label1", Kind::Label, {8, 32, 92, 19}, kBig, false, "Lohn/Gehalt:", 0, "Edit1"},
    {"Label2", Kind::Label, {248, 32, 50, 19}, kBig, false, "Kronen", 0, nullptr},
    {"Label3", Kind::Label, {8, 112, 60, 19}, kBig, false, "Steuern:", 0, "Edit2"},
    {"Label4", Kind::Label, {8, 136, 107, 19}, kBig, false, "Sozialabgaben:", 0, "Edit3"},
    {"Label5", Kind::Label, {248, 112, 50, 19}, kBig, false, "Kronen", 0, nullptr},
    {"Label6", Kind::Label, {248, 136, 50, 19}, kBig, false, "Kronen", 0, nullptr},
    {"Label7", Kind::Label, {8, 168, 68, 19}, kBig, true, "Gesamt:", 0, "Edit4"},
    {"Label8", Kind::Label, {248, 168, 50, 19}, kBig, false, "Kronen", 0, nullptr},
    {"Label9", Kind::Label, {8, 224, 5, 19}, kBig, false, "", 0, nullptr},
    {"TabbedNotebook1",
     Kind::TabbedNotebook,
     {0, 0, 305, 25},
     0,
     false,
     "Lohnsteuer|Mehrwertsteuer",
     6,
     nullptr},
    {"Edit1", Kind::Edit, {120, 32, 121, 21}, 0, false, "0", 1, nullptr},
    {"Button1", Kind::Button, {8, 64, 289, 25}, kBig, false, "Steuern/Sozialabgaben berechnen", 2, nullptr},
    {"Edit2", Kind::ReadOnlyEdit, {120, 112, 121, 21}, 0, false, "", 3, nullptr},
    {"Edit3", Kind::ReadOnlyEdit, {120, 136, 121, 21}, 0, false, "", 4, nullptr},
    {"Edit4", Kind::ReadOnlyEdit, {120, 168, 121, 21}, 0, false, "", 5, nullptr},
    {"ProgressBar1", Kind::ProgressBar, {8, 200, 289, 17}, 0, false, "", 0, nullptr},
};

// What entering a page does to one control: show or hide it, and set its
// caption or text (nullptr: keep it).
struct ControlState {
  bool visible;
  const char* content;
};
struct LayoutRow {
  const char* control;
  ControlState vat;   // entering "Mehrwertsteuer"
  ControlState wage;  // entering "Lohnsteuer"
};

constexpr LayoutRow kPageLayouts[] = {
    {"Button1", {true, "Mehrwertsteuer berechnen"}, {true, "Steuern/Sozialabgaben berechnen"}},
    {"Edit1", {true, "0"}, {true, "0"}},
    {"Edit2", {true, ""}, {true, ""}},
    {"Edit3", {false, nullptr}, {true, ""}},
    {"Edit4", {false, nullptr}, {true, ""}},
    {"Label1", {true, "Preis:"}, {true, "Lohn/Gehalt:"}},
    {"Label2", {true, nullptr}, {true, nullptr}},
    {"Label3", {true, "MwSt:"}, {true, "Steuern:"}},
    {"Label4", {false, nullptr}, {true, nullptr}},
    {"Label5", {true, nullptr}, {true, nullptr}},
    {"Label6", {false, nullptr}, {true, nullptr}},
    {"Label7", {false, nullptr}, {true, nullptr}},
    {"Label8", {false, nullptr}, {true, nullptr}},
    {"Label9", {false, nullptr}, {true, nullptr}},
    {"ProgressBar1", {false, nullptr}, {true, nullptr}},
};

const char* const kInfoText = "Version " STEUER_VERSION
                              "\n"
                              "Kelvora\n"
                              "Flensburg\n"
                              "\n"
                              "Wir übernehmen keine Haftung\n"
                              "für die Richtigkeit der\n"
                              "berechneten Steuerhöhe";

QString FromUtf8(const std::string& s) { return QString::fromStdString(s); }

void SetContent(QWidget* control, const QString& content) {
  if (auto* label = qobject_cast<winlib::TLabel*>(control)) label->SetCaption(content);
  if (auto* edit = qobject_cast<winlib::TEdit*>(control)) edit->SetText(content);
  if (auto* button = qobject_cast<winlib::TButton*>(control)) button->setText(content);
}

}  // namespace

TForm1::TForm1(int dpi) : amountFormat_{regional::DecimalSeparator()} {
  setObjectName("Form1");
  setWindowTitle("Steuerberechnung Kelvora");
  setWindowIcon(QPixmap(AppIconXpm()));
  MainMenu1 = menuBar();
  MainMenu1->setObjectName("MainMenu1");
  Info1 = MainMenu1->addAction("&Info");
  Info1->setObjectName("Info1");
  Schlieen1 = MainMenu1->addAction("&Schließen");
  Schlieen1->setObjectName("Schlieen1");
  Load(kForm1, dpi);
  FindControls();
  ProgressBar1->setAccessibleName("Anteil der Abgaben am Lohn");
  resultAnnouncer_ = new winlib::TAnnouncer(this);
  BindEvents();
  SetActiveControl(Edit1);
  SetBounds(192, 114, 305, 258);
}

void TForm1::FindControls() {
  TabbedNotebook1 = Find<winlib::TTabbedNotebook>("TabbedNotebook1");
  winlib::TLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5,
                               &Label6, &Label7, &Label8, &Label9};
  for (int i = 0; i < 9; ++i) *labels[i] = Find<winlib::TLabel>(("Label" + std::to_string(i + 1)).c_str());
  Edit1 = Find<winlib::TEdit>("Edit1");
  Edit2 = Find<winlib::TEdit>("Edit2");
  Edit3 = Find<winlib::TEdit>("Edit3");
  Edit4 = Find<winlib::TEdit>("Edit4");
  Button1 = Find<winlib::TButton>("Button1");
  ProgressBar1 = Find<winlib::TProgressBar>("ProgressBar1");
}

void TForm1::BindEvents() {
  winlib::Bind(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  QObject::connect(Button1, &QPushButton::clicked, this, &TForm1::DescribeResults);
  winlib::Bind(Info1, &QAction::triggered, this, &TForm1::Info1Click);
  winlib::Bind(Schlieen1, &QAction::triggered, this, &TForm1::Schlieen1Click);
  winlib::BindPageChange(TabbedNotebook1, this, &TForm1::TabbedNotebook1Change);
}

void TForm1::Button1Click(QObject*) {
  if (TabbedNotebook1->PageIndex() == static_cast<int>(CalculatorPage::Wage)) {
    const steuer::WageLevies r = steuer::CalcWageLevies(Edit1->text().toStdString(), amountFormat_);
    Edit2->SetText(FromUtf8(r.TaxText));
    Edit3->SetText(FromUtf8(r.SocialText));
    Edit4->SetText(FromUtf8(r.TotalText));
    if (!r.HasShare) throw steuer::EInvalidOp();
    ProgressBar1->setValue(r.SharePosition);
    Label9->SetCaption(FromUtf8(r.ShareText));
  }
  if (TabbedNotebook1->PageIndex() == static_cast<int>(CalculatorPage::Vat))
    Edit2->SetText(FromUtf8(steuer::CalcVat(Edit1->text().toStdString(), amountFormat_)));
}

// Texts already shown keep their separator.
void TForm1::SettingsChanged() { amountFormat_.decimalSeparator = regional::DecimalSeparator(); }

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
void TForm1::DescribeResults() {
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

void TForm1::ApplyPageLayout(CalculatorPage page) {
  Button1->setAccessibleDescription({});
  for (const LayoutRow& row : kPageLayouts) {
    const ControlState& state = page == CalculatorPage::Vat ? row.vat : row.wage;
    QWidget* control = Find<QWidget>(row.control);
    control->setVisible(state.visible);
    if (state.content) SetContent(control, QString::fromUtf8(state.content));
  }
}

void TForm1::Info1Click(QObject*) {
  winlib::TMessageBox box(QMessageBox::NoIcon, winlib::Application->Title(), QString::fromUtf8(kInfoText),
                          this);
  box.setObjectName("InfoBox");
  box.exec();
}

void TForm1::Schlieen1Click(QObject*) { close(); }
