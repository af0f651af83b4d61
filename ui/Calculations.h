// SPDX-License-Identifier: MIT
#pragma once

#include <steuer.h>

#include <QString>
#include <stdexcept>

// A calculation that failed, with the library's text as the error box shows
// it (escaped, with its full stop). Never caught by the window: the
// application's handler shows it.
class ECalculation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The window's calculations, by libsteuer as every program of ours makes
// them; a failure is raised as ECalculation.
steuer_wage_result WageLevies(const QString& wage, char32_t separator);
QString Vat(const QString& price, char32_t separator);

// A zero wage has levies but no share: the window shows the levies, then
// this failure.
[[noreturn]] void RaiseNoShare();
