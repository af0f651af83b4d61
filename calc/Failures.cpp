// SPDX-License-Identifier: MIT
#include "Failures.h"

namespace steuer {
namespace {

std::string ConvertErrorMessage(std::string_view text) {
  constexpr std::string_view kTail = "' is not a valid floating point value";
  std::string message;
  message.reserve(text.size() + kTail.size() + 1);
  message += '\'';
  message += text;
  message += kTail;
  return message;
}

}  // namespace

EConvertError::EConvertError(std::string_view text) : EFailure(ConvertErrorMessage(text)) {}

EInvalidOp::EInvalidOp() : EFailure("Invalid floating point operation") {}

EOverflow::EOverflow() : EFailure("Floating point overflow") {}

// Bytes of a multi-byte UTF-8 character are all above '.', as is the
// character they encode, so comparing the last byte is enough.
bool NeedsFullStop(std::string_view message) noexcept {
  return !message.empty() && static_cast<unsigned char>(message.back()) > '.';
}

std::string FailureReportText(std::string_view message) {
  std::string text(message);
  if (NeedsFullStop(message)) text += '.';
  return text;
}

}  // namespace steuer
