// SPDX-License-Identifier: MIT
// Reading the options, in-process: what each command line asks for, where
// the mode starts, and the complaint, worded as GNU tools word it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Options.h"

namespace {

struct Case {
  std::vector<const char*> arguments;  // after the program's name
  bool help, version;
  const char* separator;  // nullptr: none
  int modeIndex;
  bool optionsEnded;
  const char* complaint;
};

TEST(Options, EachCommandLine) {
  const Case cases[] = {
      {{"lohn", "5"}, false, false, nullptr, 1, false, ""},
      {{"--separator=,", "mwst"}, false, false, ",", 2, false, ""},
      {{"--separator", ",", "mwst"}, false, false, ",", 3, false, ""},
      {{"--sep=.", "mwst"}, false, false, ".", 2, false, ""},  // a unique abbreviation
      {{"--separator", "--", "mwst"}, false, false, "--", 3, false, ""},
      {{"--", "lohn", "--"}, false, false, nullptr, 2, true, ""},
      {{"-", "lohn"}, false, false, nullptr, 1, false, ""},
      {{"-h", "lohn"}, true, false, nullptr, 0, false, ""},
      {{"-hx"}, true, false, nullptr, 0, false, ""},
      {{"--help", "--bogus"}, true, false, nullptr, 0, false, ""},
      {{"--vers"}, false, true, nullptr, 0, false, ""},
      {{"--verbose", "lohn"}, false, false, nullptr, 0, false, "unrecognized option '--verbose'"},
      {{"-x"}, false, false, nullptr, 0, false, "invalid option -- 'x'"},
      {{"-5", "lohn"}, false, false, nullptr, 0, false, "invalid option -- '5'"},
      {{"--help=no"}, false, false, nullptr, 0, false, "option '--help' doesn't allow an argument"},
      {{"--separator"}, false, false, nullptr, 0, false, "option '--separator' requires an argument"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> arguments{"steuer-cli"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const cli::CommandLine line = cli::ParseOptions(arguments);
    const std::string where = testing::PrintToString(c.arguments);
    EXPECT_EQ(c.complaint, line.complaint) << where;
    if (*c.complaint) continue;
    EXPECT_EQ(c.help, line.help) << where;
    EXPECT_EQ(c.version, line.version) << where;
    EXPECT_EQ(c.separator != nullptr, line.separator.has_value()) << where;
    if (c.separator && line.separator) {
      EXPECT_EQ(c.separator, *line.separator) << where;
    }
    if (!c.help && !c.version) {
      EXPECT_EQ(c.modeIndex, line.modeIndex) << where;
      EXPECT_EQ(c.optionsEnded, line.optionsEnded) << where;
    }
  }
}

// Each option in the help, its value named, its text in one column.
TEST(Options, HelpListsEveryOption) {
  EXPECT_EQ(
      "  --separator=C  decimal separator (one character, not a digit, sign,\n"
      "                 E, e, blank or control character); default: the\n"
      "                 locale's, from LC_ALL, LC_NUMERIC or LANG\n"
      "  -h, --help     show this text\n"
      "  --version      show the version and licence\n"
      "  --             end of options\n",
      cli::OptionsHelp());
}

}  // namespace
