// SPDX-License-Identifier: MIT
#include "Options.h"

#include <algorithm>

namespace cli {
namespace {

// Turns the arguments into a CommandLine and writes the options' help, both from kOptions.
// ParseOptions goes through the arguments once from left to right: Named finds the entry for a
// long name, even a shortened one, and Apply stores it, whose false ends the reading. A usage
// error is not thrown but comes back as the complaint inside the result, so a caller has to look
// at that before the other fields.
constexpr std::size_t kHelpColumn = 19;

// Both members empty means that no option has the name.
struct Found {
  const OptionSpec* option = nullptr;
  std::string ambiguity;  // the candidates, when the name is a beginning of several
};

Found Named(std::string_view name) {
  // The whole name wins first: "header" also begins "header-row", so --header would otherwise be
  // ambiguous.
  for (const OptionSpec& o : kOptions)
    if (o.name == name) return {&o, {}};
  Found found;
  std::string candidates;
  int count = 0;
  for (const OptionSpec& o : kOptions) {
    if (!o.name.starts_with(name)) continue;
    found.option = &o;
    candidates += " '--" + std::string(o.name) + "'";
    ++count;
  }
  // "--he" fits header, header-row and help and is refused with these three; "--sep" fits only
  // separator.
  if (count > 1) return {nullptr, candidates};
  return found;
}

// Applies an option; false when it ends the reading (help, version).
bool Apply(const OptionSpec& option, std::string_view value, CommandLine& line) {
  const std::string_view name = option.name;
  if (name == "help") line.help = true;
  if (name == "version") line.version = true;
  if (name == "table") line.table = true;
  if (name == "header") line.header = true;
  if (name == "no-header") line.header = false;
  // An option with a value needs its field in this list as well as its entry in kOptions, or the
  // value would be read and dropped. A repeated option overwrites the earlier value.
  for (auto [optionName, field] : {std::pair{"separator", &line.separator},
                                   {"column", &line.column},
                                   {"delimiter", &line.delimiter},
                                   {"thousands", &line.thousands},
                                   {"encoding", &line.encoding},
                                   {"header-row", &line.headerRow}})
    if (name == optionName) *field = std::string(value);
  return !line.help && !line.version;
}

}  // namespace

CommandLine ParseOptions(std::span<const char* const> arguments) {
  CommandLine line;
  const auto complain = [&](std::string text) {
    line.complaint = std::move(text);
    return line;
  };
  bool optionsEnded = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded) {
      line.operands.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument.starts_with("--")) {
      const std::size_t equals = argument.find('=');
      // For "--column=3" equals is 8, so six characters from position 2 give "column"; npos as the
      // length takes the rest.
      const std::string_view name =
          argument.substr(2, equals == std::string_view::npos ? equals : equals - 2);
      const Found found = Named(name);
      if (!found.ambiguity.empty())
        return complain("option '" + std::string(argument) +
                        "' is ambiguous; possibilities:" + found.ambiguity);
      if (!found.option) return complain("unrecognized option '" + std::string(argument) + "'");
      const OptionSpec& option = *found.option;
      const std::string spelled = "--" + std::string(option.name);
      std::string_view value;
      if (option.valueName.empty()) {
        if (equals != std::string_view::npos)
          return complain("option '" + spelled + "' doesn't allow an argument");
      } else if (equals != std::string_view::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        // The next argument is the value whatever it looks like, even "--", and the loop skips it.
        value = arguments[++i];
      } else {
        return complain("option '" + spelled + "' requires an argument");
      }
      if (!Apply(option, value, line)) return line;
      continue;
    }
    // Before the mode, "-x" are short options; from the mode on, amounts.
    if (!line.operands.empty() || argument.size() < 2 || argument[0] != '-') {
      // A lone "-" and an empty argument come here too, also before the mode.
      line.operands.emplace_back(argument);
      continue;
    }
    for (const char c : argument.substr(1)) {
      const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                       [c](const OptionSpec& o) { return o.shortName == c; });
      if (option == std::end(kOptions)) return complain("invalid option -- '" + std::string(1, c) + "'");
      if (!Apply(*option, {}, line)) return line;
    }
  }
  return line;
}

std::string OptionsHelp(std::string_view captions) {
  std::string text;
  const auto entry = [&](std::string left, std::string_view help) {
    // Pads to 17, which with the two blanks in front makes kHelpColumn; a longer left side still
    // gets two blanks after it.
    left.resize(std::max(left.size() + 2, kHelpColumn - 2), ' ');
    text += "  " + left;
    for (std::size_t start = 0;;) {
      const std::size_t end = help.find('\n', start);
      text += std::string(help.substr(start, end - start)) + "\n";
      if (end == std::string_view::npos) break;
      text += std::string(kHelpColumn, ' ');
      start = end + 1;
    }
  };
  for (const OptionSpec& o : kOptions) {
    std::string left = o.shortName ? std::string("-") + o.shortName + ", " : "";
    left += "--" + std::string(o.name);
    if (!o.valueName.empty()) left += "=" + std::string(o.valueName);
    std::string help(o.help);
    // Replaced before entry splits the text, so that each line of the captions is indented like
    // the others.
    if (const std::size_t at = help.find("@CAPTIONS@"); at != std::string::npos)
      help.replace(at, 10, captions);
    entry(left, help);
  }
  entry("--", "end of options");
  return text;
}

}  // namespace cli
