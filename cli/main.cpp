// SPDX-License-Identifier: MIT
// steuer-cli: the wage and VAT calculations for many amounts at once.
#include <getopt.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "cli/Input.h"
#include "cli/Output.h"
#include "cli/Utf8.h"
#include "identity/Identity.h"
#include "regional/Regional.h"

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
    "\n"
    "  --separator=C  decimal separator (one character, not a digit, sign,\n"
    "                 E, e, blank or control character); default: the\n"
    "                 locale's, from LC_ALL, LC_NUMERIC or LANG\n"
    "  -h, --help     show this text\n"
    "  --version      show the version and licence\n"
    "  --             end of options\n"
    "\n"
    "Exit status: 0 all computed, 1 some failed, 2 usage error,\n"
    "3 read or write error, or out of memory.\n";

constexpr std::string_view kVersion = "steuer-cli " STEUER_VERSION
                                      "\n"
                                      "Copyright (c) 2026 Kelvora\n"
                                      "License MIT: <https://opensource.org/licenses/MIT>\n";

enum class Mode { kWage, kVat };

// No real amount comes near this; it is the window's field limit too.
constexpr std::size_t kMaxAmountBytes = 32767;
constexpr std::string_view kTooLongRecord = "error\tAmount text longer than 32767 bytes.\n";

// The texts of the levies lie in buffers with room for padded copies.
static_assert(steuer::kMaxAmountTextBytes <= cli::Output::kPaddedBytes &&
              steuer::kAmountTextBufferBytes >= cli::Output::kPaddedBytes);

void AppendWage(cli::Output& out, std::string_view amount, steuer::AmountFormat format) {
  const steuer::WageLevies r = steuer::CalcWageLevies(amount, format);
  for (const steuer::AmountTextBuffer* field : {&r.TaxText, &r.SocialText, &r.TotalText}) {
    out.AppendPadded(field->View());
    out.Append("\t");
  }
  if (r.HasShare) {
    out.AppendInteger(r.SharePosition);
    out.Append("\t");
    out.Append(r.ShareText.View());
  } else {
    out.Append("\t");
  }
}

// Returns false when the amount failed.
bool Compute(cli::Output& out, Mode mode, std::string_view amount, steuer::AmountFormat format) {
  try {
    if (mode == Mode::kWage)
      AppendWage(out, amount, format);
    else
      out.Append(steuer::CalcVat(amount, format));
    out.Append("\n");
    return true;
  } catch (const steuer::EFailure& failure) {
    const std::string& message = failure.Message();
    out.Append("error\t");
    out.AppendEscaped(message);
    out.Append(steuer::NeedsFullStop(message) ? ".\n" : "\n");
    return false;
  }
}

// An amount beyond the limit is reported rather than read.
bool ComputeLine(cli::Output& out, Mode mode, cli::Line line, steuer::AmountFormat format) {
  if (line.tooLong) {
    out.Append(kTooLongRecord);
    return false;
  }
  return Compute(out, mode, line.text, format);
}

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
int Run(Mode mode, steuer::AmountFormat format, char** amounts, char** end) {
  cli::Output out(STDOUT_FILENO);
  bool allComputed = true;
  if (amounts != end) {
    for (; amounts != end; ++amounts) {
      const std::string_view amount = *amounts;
      allComputed &= ComputeLine(out, mode, {amount, amount.size() > kMaxAmountBytes}, format);
    }
  } else {
    // Whoever waits for an answer before sending the next line gets it.
    cli::ForEachLine(
        STDIN_FILENO, kMaxAmountBytes,
        [&](cli::Line line) { allComputed &= ComputeLine(out, mode, line, format); }, [&] { out.Flush(); });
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

// getopt_long's own complaints name the program by its path; these name it
// as the usage line does.
std::string OptionComplaint(int result, const char* argument) {
  const std::string_view text = argument;
  if (result == ':') return "option '" + std::string(text) + "' requires an argument";
  if (!text.starts_with("--")) return "invalid option -- '" + std::string(1, static_cast<char>(optopt)) + "'";
  const std::string_view name = text.substr(0, text.find('='));
  if (text.find('=') != std::string_view::npos && optopt != 0)
    return "option '" + std::string(name) + "' doesn't allow an argument";
  return "unrecognized option '" + std::string(text) + "'";
}

int Main(int argc, char** argv) {
  enum { kVersionOption = 1, kSeparatorOption };
  static const option kOptions[] = {{"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, kVersionOption},
                                    {"separator", required_argument, nullptr, kSeparatorOption},
                                    {nullptr, 0, nullptr, 0}};
  std::optional<char32_t> separator;
  opterr = 0;
  // "+": options end at the mode, so an amount such as -5 after it stays an amount.
  for (int c; (c = getopt_long(argc, argv, "+:h", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        return Print(kUsage);
      case kVersionOption:
        return Print(kVersion);
      case kSeparatorOption:
        separator = SingleCharacter(optarg);
        if (!separator) return UsageError("--separator needs exactly one character");
        if (!UsableSeparator(*separator))
          return UsageError("--separator must not be a digit, sign, E, e, blank or control character");
        break;
      default:
        return UsageError(OptionComplaint(c, argv[optind - 1]));
    }
  }
  const bool optionsEnded = optind > 1 && std::string_view(argv[optind - 1]) == "--";
  int i = optind;
  if (i == argc) return UsageError("missing mode lohn or mwst");
  const std::string_view modeName = argv[i++];
  if (modeName != "lohn" && modeName != "mwst") return UsageError("unknown mode " + std::string(modeName));
  // "lohn -- -5": the "--" still ends the options, as in every GNU tool.
  if (!optionsEnded && i < argc && std::string_view(argv[i]) == "--") ++i;

  const steuer::AmountFormat format{separator.value_or(regional::DecimalSeparator())};
  try {
    return Run(modeName == "lohn" ? Mode::kWage : Mode::kVat, format, argv + i, argv + argc);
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
