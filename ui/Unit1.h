// SPDX-License-Identifier: MIT
#pragma once

#include "winlib/Controls.h"
#include "winlib/Form.h"

// The page index of TabbedNotebook1.
enum class CalculatorPage { Wage = 0, Vat = 1 };

// The main window: both calculators on one set of controls.
class TForm1 : public winlib::TForm {
 public:
  explicit TForm1(int dpi = winlib::ScreenDpi());

  winlib::TTabbedNotebook* TabbedNotebook1;
  winlib::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
  winlib::TEdit *Edit1, *Edit2, *Edit3, *Edit4;
  winlib::TButton* Button1;
  winlib::TProgressBar* ProgressBar1;
  winlib::TMainMenu* MainMenu1;
  winlib::TMenuItem *Info1, *Schlieen1;

  void Button1Click(QObject* sender);
  void TabbedNotebook1Change(QObject* sender, int newTab, bool& allowChange);
  void Info1Click(QObject* sender);
  void Schlieen1Click(QObject* sender);
  void ApplyPageLayout(CalculatorPage page);
  // How amounts are read and written: the user's regional separator, read
  // at the start and again whenever the system's settings change.
  char32_t DecimalSeparator() const { return decimalSeparator_; }
  void SettingsChanged() override;

 private:
  void DescribeResults(QObject* sender);
  winlib::TAnnouncer* resultAnnouncer_;
  char32_t decimalSeparator_;
  void BindEvents();
};
