// SPDX-License-Identifier: MIT
// The failure report's text: the message and the full-stop rule.
#include <gtest/gtest.h>

#include <utility>

#include "calc/Failures.h"

namespace steuer {
namespace {

TEST(FailureReportText, FullStopOnlyAfterCharactersSortingAfterPoint) {
  const std::pair<const char*, const char*> cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"ends in a point.", "ends in a point."},
      {"ends in a blank ", "ends in a blank "},
      {"'a' is not", "'a' is not."},
      {"quote'", "quote'"},
      {"slash/", "slash/."},
      {"umlaut \xC3\xA4", "umlaut \xC3\xA4."},
      {"", ""},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(shown, FailureReportText(message));
}

}  // namespace
}  // namespace steuer
