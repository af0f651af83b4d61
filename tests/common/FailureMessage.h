// SPDX-License-Identifier: MIT
#pragma once

// The message a calculation's failure carries, for comparing with the text
// the user is shown.
#include <string>

namespace steuer::testing {

// The Message() of the Failure that `action` throws; "<nothing thrown>"
// when it returns. A failure of another kind passes through.
template <typename Failure, typename Action>
std::string MessageOf(Action&& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.Message();
  }
  return "<nothing thrown>";
}

}  // namespace steuer::testing
