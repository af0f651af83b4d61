// SPDX-License-Identifier: MIT
#include "Records.h"

#include <steuer.h>

#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "table/Limits.h"

namespace cli {
namespace {

// The result's texts lie in fields with room for padded copies.
static_assert(STEUER_AMOUNT_TEXT_SIZE >= Output::kPaddedBytes);

// The field must end in a NUL. The view points into it, so it holds only while the result or
// failure that owns the text lives.
std::string_view Text(const char* field) { return {field, std::strlen(field)}; }

// Writes five columns and leaves the line open, as AppendRecord ends it: three amounts with a tab
// after each, then the share's position and sentence.
void AppendWage(Output& out, const steuer_wage_result& r) {
  for (const char* field : {r.tax_text, r.social_text, r.total_text}) {
    out.AppendPadded(Text(field));
    out.Append("\t");
  }
  if (r.has_share) {
    out.AppendInteger(r.share_position);
    out.Append("\t");
    out.Append(Text(r.share_text));
  } else {
    // The third amount's tab and this one leave two empty fields, so a wage record has four tabs
    // with or without a share.
    out.Append("\t");
  }
}

// The library words a failure as every front end shows it: escaped into
// one line, with its full stop.
bool AppendFailure(Output& out, steuer_kind kind, steuer_failure* failure) {
  // Owned before anything can throw, so that the failure is freed also when memory has run out or
  // a write fails. It may be null, and then the kind's text stands in.
  const std::unique_ptr<steuer_failure, decltype(&steuer_failure_free)> owned(failure, &steuer_failure_free);
  if (kind == STEUER_NO_MEMORY) throw std::bad_alloc();
  out.Append("error\t");
  out.Append(failure ? Text(steuer_failure_text(failure)) : Text(steuer_kind_text(kind)));
  out.Append("\n");
  return false;
}

}  // namespace

bool AppendRecord(Output& out, Mode mode, std::string_view amount, char32_t separator) {
  steuer_failure* failure = nullptr;
  steuer_kind kind;
  if (mode == Mode::kWage) {
    steuer_wage_result r;
    kind = steuer_wage_levies(amount.data(), amount.size(), separator, &r, &failure);
    if (kind == STEUER_OK) AppendWage(out, r);
  } else {
    steuer_vat_result r;
    kind = steuer_vat(amount.data(), amount.size(), separator, &r, &failure);
    if (kind == STEUER_OK) out.Append(Text(r.vat_text));
  }
  if (kind != STEUER_OK) return AppendFailure(out, kind, failure);
  out.Append("\n");
  return true;
}

bool AppendTooLongRecord(Output& out) {
  out.Append("error\t");
  out.Append(table::AmountTooLongText());
  out.Append("\n");
  return false;
}

}  // namespace cli
