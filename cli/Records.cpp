// SPDX-License-Identifier: MIT
#include "Records.h"

#include <string>

#include "calc/Failures.h"
#include "calc/Levies.h"
#include "table/Limits.h"

namespace cli {
// Turns one amount into one output line, whether it can be computed or not. AppendRecord refuses
// an amount that is too long, else computes it and turns an EFailure into an error record; an
// IoError from the Output passes through to the caller.
inline namespace STEUER_BACKEND_NAMESPACE {
namespace {

// The texts of the levies lie in buffers with room for padded copies.
static_assert(steuer::kMaxAmountTextBytes <= Output::kPaddedBytes &&
              steuer::kAmountTextBufferBytes >= Output::kPaddedBytes);

void AppendWage(Output& out, std::string_view amount, steuer::AmountFormat format) {
  // Computed before the first Append, so that a failure leaves no half record in front of "error".
  const steuer::WageLevies r = steuer::CalcWageLevies(amount, format);
  for (const steuer::AmountTextBuffer* field : {&r.TaxText, &r.SocialText, &r.TotalText}) {
    out.AppendPadded(field->View());
    out.Append("\t");
  }
  if (r.HasShare) {
    out.AppendInteger(r.SharePosition);
    out.Append("\t");
    out.Append(r.ShareText.View());
  } else {
    // With this fourth tab the record keeps its five fields, the last two empty.
    out.Append("\t");
  }
}

}  // namespace

bool AppendRecord(Output& out, Mode mode, std::string_view amount, steuer::AmountFormat format) {
  if (amount.size() > steuer::kMaxAmountInputBytes) return AppendTooLongRecord(out);
  try {
    if (mode == Mode::kWage)
      AppendWage(out, amount, format);
    else
      out.Append(steuer::CalcVat(amount, format));
    out.Append("\n");
    return true;
  } catch (const steuer::EFailure& failure) {
    const std::string& message = failure.Message();
    out.Append("error\t");
    out.AppendEscaped(message);
    out.Append(steuer::NeedsFullStop(message) ? ".\n" : "\n");
    return false;
  }
}

bool AppendTooLongRecord(Output& out) {
  out.Append("error\t");
  out.Append(table::AmountTooLongText());
  out.Append("\n");
  return false;
}

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace cli
