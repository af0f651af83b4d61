// SPDX-License-Identifier: MIT
// Reading the options, in-process: what each command line asks for, where
// the mode starts, and the complaint, worded as GNU tools word it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Options.h"

namespace {

// Feeds command lines to cli::ParseOptions and compares the CommandLine it returns with the
// expected fields, then checks the text of cli::OptionsHelp as a whole. The first test walks a
// table of Case rows, where a row with a complaint is checked for that complaint alone. The second
// parses one long line that mixes table options with operands. The tests share no state, so their
// order does not matter.
struct Case {
  std::vector<const char*> arguments;  // after the program's name
  // Both stay false in a row that ends in a complaint, where they are not compared.
  bool help, version;
  const char* separator;  // nullptr: none
  // The mode counts as an operand and comes first, so "lohn 5" gives {"lohn", "5"}.
  std::vector<std::string> operands;
  // Empty for a command line that is accepted.
  const char* complaint;
};

TEST(Options, EachCommandLine) {
  // Position decides what a short option means: {"-h", "lohn"} sets help and leaves no operands,
  // while in {"lohn", "-5", "-h"} the mode has already come, so both dashed texts are operands and
  // help stays false. Likewise "--help" before "--bogus" ends the reading, so the unknown option
  // brings no complaint.
  const Case cases[] = {
      {{"lohn", "5"}, false, false, nullptr, {"lohn", "5"}, ""},
      {{"--separator=,", "mwst"}, false, false, ",", {"mwst"}, ""},
      {{"--separator", ",", "mwst"}, false, false, ",", {"mwst"}, ""},
      {{"--sep=.", "mwst"}, false, false, ".", {"mwst"}, ""},  // a unique abbreviation
      {{"--separator", "--", "mwst"}, false, false, "--", {"mwst"}, ""},
      // Long options after the mode too; short ones and "-5" are amounts there.
      {{"mwst", "--separator=,", "19,99"}, false, false, ",", {"mwst", "19,99"}, ""},
      {{"lohn", "-5", "-h"}, false, false, nullptr, {"lohn", "-5", "-h"}, ""},
      // "--" ends the options wherever it stands; after it all are operands.
      {{"--", "lohn", "--"}, false, false, nullptr, {"lohn", "--"}, ""},
      {{"lohn", "--", "--separator=,"}, false, false, nullptr, {"lohn", "--separator=,"}, ""},
      {{"lohn", "5", "--", "-6"}, false, false, nullptr, {"lohn", "5", "-6"}, ""},
      {{"-", "lohn"}, false, false, nullptr, {"-", "lohn"}, ""},
      {{"-h", "lohn"}, true, false, nullptr, {}, ""},
      {{"-hx"}, true, false, nullptr, {}, ""},
      {{"--help", "--bogus"}, true, false, nullptr, {}, ""},
      {{"--version", "--bogus"}, false, true, nullptr, {}, ""},
      {{"lohn", "--version", "--bogus"}, false, true, nullptr, {"lohn"}, ""},
      {{"--vers"}, false, true, nullptr, {}, ""},
      {{"--verbose", "lohn"}, false, false, nullptr, {}, "unrecognized option '--verbose'"},
      {{"lohn", "--verbose"}, false, false, nullptr, {}, "unrecognized option '--verbose'"},
      {{"--he"},
       false,
       false,
       nullptr,
       {},
       "option '--he' is ambiguous; possibilities: '--header' '--header-row' '--help'"},
      {{"-x"}, false, false, nullptr, {}, "invalid option -- 'x'"},
      {{"-5", "lohn"}, false, false, nullptr, {}, "invalid option -- '5'"},
      {{"--help=no"}, false, false, nullptr, {}, "option '--help' doesn't allow an argument"},
      {{"--separator"}, false, false, nullptr, {}, "option '--separator' requires an argument"},
  };
  for (const Case& c : cases) {
    // ParseOptions expects the program's name in front, as in argv, and the row's own arguments
    // follow it.
    std::vector<const char*> arguments{"steuer-cli"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const cli::CommandLine line = cli::ParseOptions(arguments);
    // All rows fail at the same source lines, so this text is what tells which row a failure
    // belongs to.
    const std::string where = testing::PrintToString(c.arguments);
    EXPECT_EQ(c.complaint, line.complaint) << where;
    // After a complaint the other fields are left unchecked: {"lohn", "--verbose"} lists no
    // operands although "lohn" was read before the error.
    if (*c.complaint) continue;
    EXPECT_EQ(c.help, line.help) << where;
    EXPECT_EQ(c.version, line.version) << where;
    EXPECT_EQ(c.separator != nullptr, line.separator.has_value()) << where;
    // EXPECT_EQ goes on after a failure, so a missing separator, already reported above, must not
    // be dereferenced here.
    if (c.separator && line.separator) {
      EXPECT_EQ(c.separator, *line.separator) << where;
    }
    EXPECT_EQ(c.operands, line.operands) << where;
  }
}

// The table's options, wherever they stand, and the last of --header and
// --no-header.
TEST(Options, TableOptions) {
  // "--column" and "--encoding" take the next argument as their value, while "--table" takes none.
  // That leaves only "lohn" and "jan.csv" as operands, one at each end of the options.
  const std::vector<const char*> arguments = {"steuer-cli",      "lohn",          "--table",  "--column",
                                              "Brutto",          "--thousands=.", "--header", "--no-header",
                                              "--delimiter=tab", "--encoding",    "cp1252",   "jan.csv"};
  const cli::CommandLine line = cli::ParseOptions(arguments);
  EXPECT_EQ("", line.complaint);
  EXPECT_TRUE(line.table);
  // value_or turns an option that was not recognized into an empty text, so the comparison fails
  // with a message instead of reading an empty optional.
  EXPECT_EQ("Brutto", line.column.value_or(""));
  EXPECT_EQ(".", line.thousands.value_or(""));
  EXPECT_EQ("tab", line.delimiter.value_or(""));
  EXPECT_EQ("cp1252", line.encoding.value_or(""));
  // Compared as an optional because unset is a third state, in which the header is looked for: an
  // empty optional does not equal false and would fail here.
  EXPECT_EQ(std::optional<bool>(false), line.header);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::vector<std::string>{"lohn", "jan.csv"}), line.operands);
}

// Each option in the help, its value named, its text in one column.
TEST(Options, HelpListsEveryOption) {
  // The lines passed in for the modes appear under --column, each indented by 19 blanks to the
  // column where the other texts start.
  EXPECT_EQ(
      "  --separator=C    decimal separator (one character, not a digit, sign,\n"
      "                   E, e, blank, control or invisible character); default:\n"
      "                   the locale's, from LC_ALL, LC_NUMERIC or LANG\n"
      "  --table          read FILEs (or standard input) as tables, as a\n"
      "                   spreadsheet exports them, and write them out with the\n"
      "                   results added as columns\n"
      "  --column=NAME|N  the amounts' column, by its header or number (from 1);\n"
      "                   default: the one headed as below (in any case, blanks,\n"
      "                   hyphens and a unit in brackets aside), or the only one\n"
      "                   lohn: \"Lohn\"\n"
      "                   mwst: \"Preis\"\n"
      "  --delimiter=C    the fields' delimiter: ';', ',' or 'tab'; default: the\n"
      "                   one the first row uses\n"
      "  --thousands=C    thousands separator to drop between groups of three\n"
      "                   digits (1.234.567,89); elsewhere it makes a bad amount;\n"
      "                   a blank stands for the no-break spaces too\n"
      "  --header         the first row is a header\n"
      "  --no-header      the first row is data; default: the first row that\n"
      "                   names the column, below title rows (rows of one field)\n"
      "                   within the first 10, or else the first row when it\n"
      "                   holds no amount there\n"
      "  --header-row=N   the header is row N (from 1, as the spreadsheet counts);\n"
      "                   the rows above it are kept as they are\n"
      "  --encoding=NAME  utf-8, utf-16le, utf-16be or windows-1252; default: a\n"
      "                   byte-order mark's, else UTF-8, else Windows-1252\n"
      "  -h, --help       show this text\n"
      "  --version        show the version and licence\n"
      "  --               end of options\n",
      cli::OptionsHelp("lohn: \"Lohn\"\nmwst: \"Preis\""));
}

}  // namespace
