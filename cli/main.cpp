// SPDX-License-Identifier: MIT
// steuer-cli: the wage and VAT calculations for many amounts at once.
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "calc/AmountText.h"
#include "cli/Input.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "cli/Records.h"
#include "cli/Utf8.h"
#include "identity/Identity.h"
#include "regional/DecimalSeparator.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: steuer-cli [--separator=C] lohn|mwst [AMOUNT...]\n"
    "\n"
    "Computes wage levies (lohn) or 20 % VAT (mwst) for each AMOUNT, or for\n"
    "each line of standard input when no AMOUNT is given. One tab-separated\n"
    "line per amount, written as soon as it is computed:\n"
    "  lohn  tax, social contributions, total, share position, share sentence\n"
    "  mwst  tax\n"
    "  error and the message, for an amount that cannot be computed\n"
    "Output line N always belongs to amount N: an empty line is an amount\n"
    "too and gives an error record. A zero wage gives \"keine Steuern\", 0\n"
    "and 0 with empty share fields, as it has no share; that is no error.\n"
    "In a message, control characters and the backslash of the amount's text\n"
    "are written as \\t \\n \\r \\\\ or \\xHH (two hex digits, \\x00 for NUL), as\n"
    "in Python and Rust string literals, so every record stays one line.\n"
    "Any byte that is not part of valid UTF-8 is written as \\xHH, so every\n"
    "record is valid UTF-8.\n"
    "An amount of more than 32767 bytes (a line of standard input or an\n"
    "argument) gives an error record without being read or kept, and\n"
    "reading goes on at the next line, so memory stays bounded.\n"
    "A UTF-8 byte-order mark at the start of standard input is skipped.\n"
    "\n";
constexpr std::string_view kExitStatus =
    "\n"
    "Exit status: 0 all computed, 1 some failed, 2 usage error,\n"
    "3 read or write error, or out of memory.\n";

constexpr std::string_view kVersion = "steuer-cli " STEUER_VERSION
                                      "\n"
                                      "Copyright (c) 2026 Kelvora\n"
                                      "License MIT: <https://opensource.org/licenses/MIT>\n";

// Decodes exactly one UTF-8 character, or nothing.
std::optional<char32_t> SingleCharacter(std::string_view s) {
  const cli::Utf8Character c = cli::DecodeUtf8(s);
  if (c.length == 0 || c.length != s.size()) return std::nullopt;
  return c.codePoint;
}

// Characters that can be part of a number or of the output's layout would
// make a result ambiguous ("381908" for 381,908 with "0").
bool UsableSeparator(char32_t c) {
  const bool digit = c >= U'0' && c <= U'9';
  const bool numberSyntax = c == U'+' || c == U'-' || c == U'E' || c == U'e' || c == U' ';
  const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
  return !digit && !numberSyntax && !control;
}

int UsageError(std::string_view complaint) {
  cli::Output err(STDERR_FILENO);
  err.Append("steuer-cli: ");
  err.Append(complaint);
  err.Append("\nTry 'steuer-cli --help' for more information.\n");
  try {
    err.Flush();
  } catch (const cli::IoError&) {
  }
  return 2;
}

// Written without allocating, so that it works when memory has run out.
int Fatal(std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts)
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, part.data(), part.size());
  return 3;
}

int IoFailure(const cli::IoError& failure) {
  return Fatal({"steuer-cli: ", failure.action, " error: ", std::strerror(failure.error), "\n"});
}

int OutOfMemory() { return Fatal({"steuer-cli: out of memory\n"}); }

// Computes every amount of the arguments, or of the lines of standard input.
int Run(cli::Mode mode, steuer::AmountFormat format, char** amounts, char** end) {
  cli::Output out(STDOUT_FILENO);
  bool allComputed = true;
  if (amounts != end) {
    for (; amounts != end; ++amounts) allComputed &= cli::AppendRecord(out, mode, *amounts, format);
  } else {
    // Whoever waits for an answer before sending the next line gets it.
    cli::ForEachLine(
        STDIN_FILENO, cli::kMaxAmountBytes,
        [&](cli::Line line) {
          allComputed &=
              line.tooLong ? cli::AppendTooLongRecord(out) : cli::AppendRecord(out, mode, line.text, format);
        },
        [&] { out.Flush(); });
  }
  out.Flush();
  return allComputed ? 0 : 1;
}

int Print(std::string_view text) {
  try {
    cli::Output out(STDOUT_FILENO);
    out.Append(text);
    out.Flush();
    return 0;
  } catch (const cli::IoError& failure) {
    return IoFailure(failure);
  }
}

int Main(int argc, char** argv) {
  const cli::CommandLine line = cli::ParseOptions({argv, static_cast<std::size_t>(argc)});
  if (!line.complaint.empty()) return UsageError(line.complaint);
  if (line.help) return Print(std::string(kUsage) + cli::OptionsHelp() + std::string(kExitStatus));
  if (line.version) return Print(kVersion);
  std::optional<char32_t> separator;
  if (line.separator) {
    separator = SingleCharacter(*line.separator);
    if (!separator) return UsageError("--separator needs exactly one character");
    if (!UsableSeparator(*separator))
      return UsageError("--separator must not be a digit, sign, E, e, blank or control character");
  }
  int i = line.modeIndex;
  if (i == argc) return UsageError("missing mode lohn or mwst");
  const std::string_view modeName = argv[i++];
  if (modeName != "lohn" && modeName != "mwst") return UsageError("unknown mode " + std::string(modeName));
  // "lohn -- -5": the "--" still ends the options, as in every GNU tool.
  if (!line.optionsEnded && i < argc && std::string_view(argv[i]) == "--") ++i;

  const steuer::AmountFormat format{separator.value_or(regional::DecimalSeparator())};
  try {
    return Run(modeName == "lohn" ? cli::Mode::kWage : cli::Mode::kVat, format, argv + i, argv + argc);
  } catch (const cli::IoError& failure) {
    return IoFailure(failure);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
