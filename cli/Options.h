// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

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
     "E, e, blank or control character); default: the\n"
     "locale's, from LC_ALL, LC_NUMERIC or LANG"},
    {"help", 'h', "", "show this text"},
    {"version", 0, "", "show the version and licence"},
};

// What the command line asks for, up to the mode.
struct CommandLine {
  bool help = false;
  bool version = false;
  std::optional<std::string> separator;  // as given
  int modeIndex = 0;                     // of the first argument after the options: the mode, if any
  bool optionsEnded = false;             // a "--" ended them before the mode
  std::string complaint;                 // a usage error, or empty
};

// Reads options as GNU tools do, up to the first argument that is none:
// "--name", "--name=value" or "--name value", unique abbreviations of the
// name, "-h", and "--" to end them. Stops at --help or --version.
CommandLine ParseOptions(std::span<const char* const> arguments);

// The options' part of the usage text, from kOptions.
std::string OptionsHelp();

}  // namespace cli
