// SPDX-License-Identifier: MIT
#include "AmountText.h"

#include "AmountReading.h"
#include "AmountWriting.h"
#include "Failures.h"

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {

namespace within_scope {

Extended ParseAmountOrNaN(std::string_view text, AmountFormat format) noexcept {
  // With a comma as separator, "1,5" scans to the integer 15 and scale -1, so the value is 15 /
  // 10.
  return amount_reading::ValueOrNaN(text, format.SeparatorUtf8());
}

}  // namespace within_scope

Extended ParseAmount(std::string_view text, AmountFormat format) {
  Extended value;
  {
    Extended::Scope scope;
    value = within_scope::ParseAmountOrNaN(text, format);
    CompleteBefore(value);
  }
  // The scope has closed before this throw. NaN stands for bad grammar and overflow alike:
  // "1E5000" stops at exponent 500, and the leftover 0 rejects it.
  if (IsNaN(value)) throw EConvertError(text);
  return value;
}

bool ReadsAsAmount(std::string_view text, AmountFormat format) noexcept {
  Extended value;
  {
    Extended::Scope scope;
    value = within_scope::ParseAmountOrNaN(text, format);
    CompleteBefore(value);
  }
  return !IsNaN(value);
}

std::size_t FormatAmountTo(Extended value, char* out, AmountFormat format) noexcept {
  Extended::Scope scope;
  return amount_writing::Format(value, out, format);
}

std::string FormatAmount(Extended value, AmountFormat format) {
  char buffer[kAmountTextBufferBytes];
  // The returned length must bound the string: no terminator is written, and 16-byte copies leave
  // stray characters past the end.
  return std::string(buffer, FormatAmountTo(value, buffer, format));
}

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
