// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace steuer {

// Common base of every failure a calculation reports to the user. The
// message may echo the user's text, NUL bytes included, so it is kept as a
// whole string: read it with Message(); what() stops at the first NUL.
class EFailure : public std::exception {
 public:
  explicit EFailure(std::string message)
      : message_(std::make_shared<const std::string>(std::move(message))) {}
  const std::string& Message() const noexcept { return *message_; }
  const char* what() const noexcept override { return message_->c_str(); }

 private:
  std::shared_ptr<const std::string> message_;  // shared: copying cannot throw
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

// Whether a failure report adds a full stop to `message`: when its last
// character sorts after "." (so messages ending in a letter get one).
bool NeedsFullStop(std::string_view message) noexcept;

// The text a failure report shows: the message, plus a full stop if needed.
std::string FailureReportText(std::string_view message);

}  // namespace steuer
