// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// steuer-cli's options: the one list from which they are read and the
// usage text is written (the manual page, the README and the completion
// are checked against that text).
struct OptionSpec {
  std::string_view name;       // without "--"
  char shortName;              // 0: none
  std::string_view valueName;  // empty: takes no value
  std::string_view help;       // lines after the first are indented alike
};

inline constexpr OptionSpec kOptions[] = {
    {"separator", 0, "C",
     "decimal separator (one character, not a digit, sign,\n"
     "E, e, blank, control or invisible character); default:\n"
     "the locale's, from LC_ALL, LC_NUMERIC or LANG"},
    {"table", 0, "",
     "read FILEs (or standard input) as tables, as a\n"
     "spreadsheet exports them, and write them out with the\n"
     "results added as columns"},
    {"column", 0, "NAME|N",
     "the amounts' column, by its header or number (from 1);\n"
     "default: the one headed as below (in any case, blanks,\n"
     "hyphens and a unit in brackets aside), or the only one\n"
     "@CAPTIONS@"},
    {"delimiter", 0, "C",
     "the fields' delimiter: ';', ',' or 'tab'; default: the\n"
     "one the first row uses"},
    {"thousands", 0, "C",
     "thousands separator to drop between groups of three\n"
     "digits (1.234.567,89); elsewhere it makes a bad amount;\n"
     "a blank stands for the no-break spaces too"},
    {"header", 0, "", "the first row is a header"},
    {"no-header", 0, "",
     "the first row is data; default: the first row that\n"
     "names the column, below title rows (rows of one field)\n"
     "within the first 10, or else the first row when it\n"
     "holds no amount there"},
    {"header-row", 0, "N",
     "the header is row N (from 1, as the spreadsheet counts);\n"
     "the rows above it are kept as they are"},
    {"encoding", 0, "NAME",
     "utf-8, utf-16le, utf-16be or windows-1252; default: a\n"
     "byte-order mark's, else UTF-8, else Windows-1252"},
    {"help", 'h', "", "show this text"},
    {"version", 0, "", "show the version and licence"},
};

// What the command line asks for.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool table = false;
  std::optional<bool> header;  // --header, --no-header (the last one counts)
  // The values as given.
  std::optional<std::string> separator, column, delimiter, thousands, encoding, headerRow;
  std::vector<std::string> operands;  // the mode, then the amounts or files
  std::string complaint;              // a usage error, or empty
};

// Reads options as GNU tools do: "--name", "--name=value" or "--name
// value", unique abbreviations of the name, and "--" to end them. Long
// options may stand anywhere before "--", also after the mode: an amount
// never begins with "--". Short options ("-h") only come before the mode,
// so that an amount after it may begin with "-". Stops at --help or
// --version.
CommandLine ParseOptions(std::span<const char* const> arguments);

// The options' part of the usage text, from kOptions, with the lines
// `captions` in place of "@CAPTIONS@".
std::string OptionsHelp(std::string_view captions = {});

}  // namespace cli
