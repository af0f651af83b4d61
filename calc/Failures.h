// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace steuer {

// Common base of every failure a calculation reports to the user.
class EFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  std::string Message() const { return what(); }
};

// The amount text is not a number in the accepted form.
class EConvertError : public EFailure {
 public:
  explicit EConvertError(std::string_view text);
};

// An operation without a defined result, such as the share of a zero wage.
class EInvalidOp : public EFailure {
 public:
  EInvalidOp();
};

// A value beyond the range of a double.
class EOverflow : public EFailure {
 public:
  EOverflow();
};

// The text a failure report shows: the message, plus a full stop when its
// last character sorts after "." (so messages ending in a letter get one).
std::string FailureReportText(std::string_view message);

}  // namespace steuer
