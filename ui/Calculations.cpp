// SPDX-License-Identifier: MIT
#include "Calculations.h"

#include <memory>
#include <new>

namespace {

using FailurePointer = std::unique_ptr<steuer_failure, decltype(&steuer_failure_free)>;

void Check(steuer_kind kind, steuer_failure* failure) {
  const FailurePointer owned(failure, &steuer_failure_free);
  if (kind == STEUER_OK) return;
  if (kind == STEUER_NO_MEMORY) throw std::bad_alloc();
  throw ECalculation(failure ? steuer_failure_text(failure) : steuer_kind_text(kind));
}

}  // namespace

steuer_wage_result WageLevies(const QString& wage, char32_t separator) {
  const QByteArray text = wage.toUtf8();
  steuer_wage_result result;
  steuer_failure* failure = nullptr;
  const steuer_kind kind =
      steuer_wage_levies(text.data(), static_cast<size_t>(text.size()), separator, &result, &failure);
  Check(kind, failure);
  return result;
}

QString Vat(const QString& price, char32_t separator) {
  const QByteArray text = price.toUtf8();
  steuer_vat_result result;
  steuer_failure* failure = nullptr;
  const steuer_kind kind =
      steuer_vat(text.data(), static_cast<size_t>(text.size()), separator, &result, &failure);
  Check(kind, failure);
  return QString::fromUtf8(result.vat_text);
}

void RaiseNoShare() { throw ECalculation(steuer_kind_text(STEUER_INVALID_OP)); }
