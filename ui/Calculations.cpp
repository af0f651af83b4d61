// SPDX-License-Identifier: MIT
#include "Calculations.h"

#include <memory>
#include <new>

namespace {

using FailurePointer = std::unique_ptr<steuer_failure, decltype(&steuer_failure_free)>;

void Check(steuer_kind kind, steuer_failure* failure) {
  // Owns the failure before any exit, so the return and both throws free it; unique_ptr skips a
  // null one.
  const FailurePointer owned(failure, &steuer_failure_free);
  if (kind == STEUER_OK) return;
  if (kind == STEUER_NO_MEMORY) throw std::bad_alloc();
  // The exception copies the text while owned still holds it; unwinding frees the failure only
  // afterwards.
  throw ECalculation(failure ? steuer_failure_text(failure) : steuer_kind_text(kind));
}

// One of the library's calculations on an amount text from the window.
template <typename Result, typename Calculation>
Result Computed(const QString& amount, char32_t separator, Calculation calculation) {
  const QByteArray text = amount.toUtf8();
  Result result;
  steuer_failure* failure = nullptr;
  const steuer_kind kind =
      calculation(text.data(), static_cast<size_t>(text.size()), separator, &result, &failure);
  // Has to come before the return: result starts uninitialised, and any kind but STEUER_OK leaves
  // here as an exception.
  Check(kind, failure);
  return result;
}

}  // namespace

steuer_wage_result WageLevies(const QString& wage, char32_t separator) {
  return Computed<steuer_wage_result>(wage, separator, steuer_wage_levies);
}

QString Vat(const QString& price, char32_t separator) {
  // fromUtf8 copies the text before the temporary result ends with this statement.
  return QString::fromUtf8(Computed<steuer_vat_result>(price, separator, steuer_vat).vat_text);
}

void RaiseNoShare() { throw ECalculation(steuer_kind_text(STEUER_INVALID_OP)); }
