// SPDX-License-Identifier: MIT
// steuer-cli: the wage and VAT calculations for many amounts at once.
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "Input.h"
#include "Output.h"
#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "regional/Regional.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: steuer-cli [--separator=C] lohn|mwst [AMOUNT...]\n"
    "\n"
    "Computes wage levies (lohn) or 20 % VAT (mwst) for each AMOUNT, or for\n"
    "each line of standard input when no AMOUNT is given. One tab-separated\n"
    "line per amount:\n"
    "  lohn  tax, social contributions, total, share position, share sentence\n"
    "  mwst  tax\n"
    "  error and the message, for an amount that cannot be computed\n"
    "In a message, control characters and the backslash of the amount's text\n"
    "are written as \\t \\n \\r \\0 \\\\ or \\xHH (two hex digits), so every\n"
    "record stays one line.\n"
    "\n"
    "  --separator=C  decimal separator (one character, not a digit, sign,\n"
    "                 E, e, blank or control character); default: the\n"
    "                 locale's, from LC_ALL, LC_NUMERIC or LANG\n"
    "  --help         show this text\n"
    "\n"
    "Exit status: 0 all computed, 1 some failed, 2 usage error,\n"
    "3 read or write error.\n";

enum class Mode { kWage, kVat };

void AppendWage(cli::Output& out, std::string_view amount, steuer::AmountFormat format) {
  const steuer::WageLevies r = steuer::CalcWageLevies(amount, format);
  for (const std::string* field : {&r.TaxText, &r.SocialText, &r.TotalText}) {
    out.Append(*field);
    out.Append("\t");
  }
  if (r.HasShare) {
    out.Append(std::to_string(r.SharePosition));
    out.Append("\t");
    out.Append(r.ShareText);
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

// Decodes exactly one UTF-8 character, or nothing.
std::optional<char32_t> SingleCharacter(std::string_view s) {
  if (s.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(s[0]);
  const std::size_t size = lead < 0x80                   ? 1
                           : lead >= 0xF0 && lead < 0xF5 ? 4
                           : lead >= 0xE0                ? 3
                           : lead >= 0xC2                ? 2
                                                         : 0;
  if (size == 0 || s.size() != size) return std::nullopt;
  char32_t c = size == 1 ? lead : lead & (0x7F >> size);
  for (std::size_t i = 1; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < smallest[size] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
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
  err.Append("\n");
  err.Append(kUsage);
  try {
    err.Flush();
  } catch (const cli::IoError&) {
  }
  return 2;
}

int IoFailure(const cli::IoError& failure) {
  const std::string message =
      std::string("steuer-cli: ") + failure.action + " error: " + std::strerror(failure.error) + "\n";
  [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message.data(), message.size());
  return 3;
}

// Computes every amount of the arguments, or of the lines of standard input.
int Run(Mode mode, steuer::AmountFormat format, char** amounts, char** end) {
  cli::Output out(STDOUT_FILENO);
  bool allComputed = true;
  if (amounts != end) {
    for (; amounts != end; ++amounts) allComputed &= Compute(out, mode, *amounts, format);
  } else {
    cli::ForEachLine(STDIN_FILENO,
                     [&](std::string_view line) { allComputed &= Compute(out, mode, line, format); });
  }
  out.Flush();
  return allComputed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<char32_t> separator;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help") {
      try {
        cli::Output out(STDOUT_FILENO);
        out.Append(kUsage);
        out.Flush();
        return 0;
      } catch (const cli::IoError& failure) {
        return IoFailure(failure);
      }
    }
    if (option.starts_with("--separator=")) {
      separator = SingleCharacter(option.substr(std::strlen("--separator=")));
      if (!separator) return UsageError("--separator needs exactly one character");
      if (!UsableSeparator(*separator))
        return UsageError("--separator must not be a digit, sign, E, e, blank or control character");
    } else {
      return UsageError("unknown option " + std::string(option));
    }
  }
  if (i == argc) return UsageError("missing mode lohn or mwst");
  const std::string_view modeName = argv[i++];
  if (modeName != "lohn" && modeName != "mwst") return UsageError("unknown mode " + std::string(modeName));

  const steuer::AmountFormat format{separator.value_or(regional::DecimalSeparator())};
  try {
    return Run(modeName == "lohn" ? Mode::kWage : Mode::kVat, format, argv + i, argv + argc);
  } catch (const cli::IoError& failure) {
    return IoFailure(failure);
  }
}
