// SPDX-License-Identifier: MIT
#include "Failures.h"

namespace steuer {

EConvertError::EConvertError(std::string_view text)
    : EFailure("'" + std::string(text) + "' is not a valid floating point value") {}

EInvalidOp::EInvalidOp() : EFailure("Invalid floating point operation") {}

EOverflow::EOverflow() : EFailure("Floating point overflow") {}

std::string FailureReportText(std::string_view message) {
  std::string text(message);
  // Bytes of a multi-byte UTF-8 character are all above '.', as is the
  // character they encode, so comparing the last byte is enough.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace steuer
