// SPDX-License-Identifier: MIT
#pragma once

// What screen readers see of our own controls: labels as labels with their
// caption as readable text and a label-for relation to their field, and edit
// fields labelled by them whose text-attribute runs cover the whole text.
namespace winlib {

class TEdit;

// Registers the accessibility interfaces of our controls with Qt.
void InstallAccessibility();

// While it lives, the caret and selection events of `field` are not passed
// on. Qt's line edit reports them as it takes the focus, before Qt reports
// the focus itself; a screen reader then takes the caret event for the
// focus change and never announces the field.
class QuietCaret {
 public:
  explicit QuietCaret(TEdit* field);
  ~QuietCaret();
  QuietCaret(const QuietCaret&) = delete;
  QuietCaret& operator=(const QuietCaret&) = delete;

 private:
  TEdit* previous_;
};

}  // namespace winlib
