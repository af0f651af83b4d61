// SPDX-License-Identifier: MIT
// steuer-cli: the wage and VAT calculations for many amounts at once.
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/AmountText.h"
#include "cli/Input.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "cli/Records.h"
#include "cli/Tables.h"
#include "identity/Identity.h"
#include "regional/DecimalSeparator.h"
#include "table/Table.h"
#include "text/Utf8.h"

#ifdef __EMSCRIPTEN__
// C linkage keeps the name unmangled, so that the JavaScript side can supply the function under
// it.
extern "C" int steuer_output_is_terminal();  // node's own view (web/node/Terminal.js)
#else
static int steuer_output_is_terminal() { return ::isatty(STDOUT_FILENO); }
#endif

namespace {

// The help is put together in Main from this text, the options and kExitStatus, so this one has to
// end with the heading of the options. "@LIMIT@" is filled in by Usage.
constexpr std::string_view kUsage =
    "Usage: steuer-cli [OPTION...] lohn|mwst [AMOUNT...]\n"
    "       steuer-cli [OPTION...] lohn|mwst --table [FILE...]\n"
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
    "An amount of more than @LIMIT@ bytes (a line of standard input or an\n"
    "argument) gives an error record without being read or kept, and\n"
    "reading goes on at the next line, so memory stays bounded.\n"
    "A UTF-8 byte-order mark at the start of a line is skipped; input that\n"
    "starts with a UTF-16 byte-order mark is read as UTF-16.\n"
    "\n"
    "With --table, each FILE (\"-\" or none: standard input) is a table as a\n"
    "spreadsheet exports it (CSV with \";\", \",\" or tabs, quoted fields, UTF-8,\n"
    "UTF-16 with its mark or Windows-1252). Every row comes out as it was,\n"
    "in the file's encoding and line ends, with columns added: for lohn tax,\n"
    "social contributions, total, share in per cent, bar position and an\n"
    "error text; for mwst the tax and an error text. Amounts are written as\n"
    "numbers with the decimal separator they were read with. A row that\n"
    "cannot be computed keeps its fields and gets the error's text, as does\n"
    "a row with more fields than the header, whose results would otherwise\n"
    "stand under other columns. A workbook (.xlsx, .ods, .xls) is refused:\n"
    "save the sheet as CSV first. At a terminal the table is shown in UTF-8.\n"
    "\n"
    "Options:\n";
// Begins with an empty line to stand apart from the options before it. The numbers have to agree
// with what Run, RunTables, UsageError and Fatal return.
constexpr std::string_view kExitStatus =
    "\n"
    "Exit status: 0 all computed, 1 some failed, 2 usage error (or a table\n"
    "that cannot be worked out: its amount column cannot be told, or it is\n"
    "a workbook; or an input that is also the output, as with \">> FILE\"),\n"
    "3 read or write error, or out of memory; with several files, the\n"
    "worst of theirs.\n";

// STEUER_VERSION has to be a string literal, as it is joined to its neighbours at compile time.
constexpr std::string_view kVersion = "steuer-cli " STEUER_VERSION
                                      "\n"
                                      "Copyright (c) 2026 Kelvora\n"
                                      "License MIT: <https://opensource.org/licenses/MIT>\n";

// The usage text with the limit of an amount.
std::string Usage() {
  std::string usage(kUsage);
  const std::size_t at = usage.find("@LIMIT@");
  // 7 is the length of "@LIMIT@". The placeholder must stay in kUsage: without it `at` would be
  // npos and replace would throw std::out_of_range.
  return usage.replace(at, 7, std::to_string(steuer::kMaxAmountInputBytes));
}

int UsageError(std::string_view complaint) {
  cli::Output err(STDERR_FILENO);
  err.Append("steuer-cli: ");
  err.Append(complaint);
  err.Append("\nTry 'steuer-cli --help' for more information.\n");
  // When standard error cannot be written there is nowhere left to report to; the status still
  // tells of the usage error.
  try {
    err.Flush();
  } catch (const cli::IoError&) {
  }
  return 2;
}

// Written without allocating, so that it works when memory has run out.
int Fatal(std::initializer_list<std::string_view> parts) {
  // Goes past Output, whose constructor allocates its buffer. The results are ignored, as a failed
  // write here could not be reported either.
  for (std::string_view part : parts)
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, part.data(), part.size());
  return 3;
}

// The errno travels in the exception, so calls made between the failure and this message cannot
// change it.
int IoFailure(const cli::IoError& failure) {
  return Fatal({"steuer-cli: ", failure.action, " error: ", std::strerror(failure.error), "\n"});
}

int OutOfMemory() { return Fatal({"steuer-cli: out of memory\n"}); }

// The error record stands as for any amount; standard error says how a
// list is read, once.
void TellListArgument(cli::Output& out, const std::string& file) {
  // The records so far, with the one for this argument, go out before the message, so that a
  // terminal shows them in that order.
  out.Flush();
  cli::Output err(STDERR_FILENO);
  err.Append("steuer-cli: ");
  err.AppendEscaped(file);
  err.Append(": is a file, not an amount: give --table to compute its rows\n");
  err.Flush();
}

// Computes every amount of the arguments, or of the lines of standard input.
int Run(cli::Mode mode, steuer::AmountFormat format, std::span<const std::string> amounts) {
  cli::Output out(STDOUT_FILENO);
  bool allComputed = true;
  if (!amounts.empty()) {
    // The first failed argument that names a file; it points into `amounts`. Once it is set no
    // further argument is looked up on the disk, and amounts that compute never are.
    const std::string* file = nullptr;
    for (const std::string& amount : amounts) {
      const bool computed = cli::AppendRecord(out, mode, amount, format.DecimalSeparator());
      if (!computed && !file && cli::IsRegularFile(amount)) file = &amount;
      // The record was appended above whatever `allComputed` holds. An && around the call would
      // skip the records after the first failure, and output line N would no longer belong to
      // amount N.
      allComputed &= computed;
    }
    if (file) TellListArgument(out, *file);
  } else {
    if (cli::IsStandardOutput(STDIN_FILENO)) {
      // Fatal's own result, 3, is dropped: an input that is also the output counts as a usage
      // error.
      Fatal({"steuer-cli: standard input ", cli::kInputIsOutput, "\n"});
      return 2;
    }
    // Whoever waits for an answer before sending the next line gets it.
    cli::ForEachLine(
        STDIN_FILENO, steuer::kMaxAmountInputBytes,
        [&](cli::Line line) {
          // &= evaluates its right side even when `allComputed` is already false, so each line
          // gets its record, a line that was too long included.
          allComputed &= line.tooLong ? cli::AppendTooLongRecord(out)
                                      : cli::AppendRecord(out, mode, line.text, format.DecimalSeparator());
        },
        [&] { out.Flush(); });
  }
  // Writes what is still in the buffer, and must come before the status is returned: a write that
  // fails here throws IoError, so a full disk does not end as success.
  out.Flush();
  return allComputed ? 0 : 1;
}

// Catches IoError itself, as Main calls it outside its own try block.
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

// The one character an option names, if it is one that `usable` allows.
std::optional<char32_t> CharacterOption(const std::string& value, std::string_view option,
                                        bool (*usable)(char32_t), std::string_view refused,
                                        std::string& complaint) {
  // A length of 0 means that the value is not one single character: "ab" is refused here, before
  // `usable` sees a code point. The result is empty exactly when `complaint` has been set.
  const text::Utf8Character c = text::SingleCharacter(value);
  if (c.length == 0) {
    complaint = "--" + std::string(option) + " needs exactly one character";
    return std::nullopt;
  }
  if (!usable(c.codePoint)) {
    complaint = "--" + std::string(option) + " must not be " + std::string(refused);
    return std::nullopt;
  }
  return c.codePoint;
}

// The table options as the command line gives them; a complaint if they
// are not usable.
std::string ReadTableOptions(const cli::CommandLine& line, table::TableOptions& options) {
  // Stops at the first complaint and may then leave `options` partly filled, so the caller must
  // not use them. The caller sets the mode and the format beforehand, as CheckOptions at the end
  // gets the whole.
  std::string complaint;
  if (line.thousands) {
    options.thousands = CharacterOption(*line.thousands, "thousands", steuer::UsableThousandsSeparator,
                                        "a digit, sign, E, e, control or invisible character", complaint);
    if (!options.thousands) return complaint;
  }
  if (line.delimiter) {
    const std::string& d = *line.delimiter;
    // The word "tab" and a real tab character both count. '\0' marks a value that is none of
    // these, and never stays in `options` beyond the next check.
    options.delimiter = d == ";" ? ';' : d == "," ? ',' : d == "tab" || d == "\t" ? '\t' : '\0';
    if (options.delimiter == '\0') return "--delimiter must be ';', ',' or 'tab'";
  }
  if (line.encoding) {
    options.encoding = table::EncodingNamed(*line.encoding);
    if (!options.encoding)
      return "unknown encoding '" + *line.encoding + "' (utf-8, utf-16le, utf-16be or windows-1252)";
  }
  // Has to come before the column and the header row, whose checks for contradictions read
  // `options.header`.
  if (line.header) options.header = *line.header ? table::Header::kPresent : table::Header::kAbsent;
  if (line.column) {
    const std::string& c = *line.column;
    // Digits alone are taken as a number, anything else as a header's name. A column headed "2024"
    // therefore has to be given by its position.
    const bool number = !c.empty() && c.find_first_not_of("0123456789") == std::string::npos;
    // Cut to nine digits, so that std::stoull cannot overflow and throw: "1234567890123" becomes
    // 123456789.
    if (number && std::stoull(c.substr(0, 9)) == 0) return "--column counts from 1";
    if (number)
      options.column.number = std::stoull(c.substr(0, 9));  // no table is that wide
    else
      options.column.name = c;
    if (!number && options.header == table::Header::kAbsent)
      return "--column=NAME needs a header; with --no-header give its number";
  }
  if (line.headerRow) {
    const std::string& r = *line.headerRow;
    // The order matters: std::stoul runs only on one to nine digits, at most 999999999, so it can
    // neither throw nor overflow. Unlike a column number, a longer value is refused, not cut.
    if (r.empty() || r.size() > 9 || r.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(r) == 0)
      return "--header-row needs a row's number, from 1";
    if (options.header == table::Header::kAbsent) return "--header-row and --no-header contradict each other";
    options.headerRow = std::stoul(r);
  }
  if (const std::optional<table::TableError> refused = table::CheckOptions(options)) return refused->message;
  return {};
}

// The captions that head the amounts' column, for the help: a line for
// each mode, wrapped to the help's width.
std::string CaptionsHelp() {
  std::string text;
  for (const auto& [name, mode] : {std::pair{"lohn", table::Mode::kWage}, {"mwst", table::Mode::kVat}}) {
    std::string line = std::string(name) + ":";
    for (const std::string_view caption : table::AmountCaptions(mode)) {
      const std::string piece = " \"" + std::string(caption) + "\"";
      // The 1 is room for the comma. A caption of ten bytes makes a piece of 13 with its blank and
      // quotes, so after "lohn:" the sum is 5 + 13 + 1 = 19 and it stays on the line; above 56 a
      // new line begins, indented by the width of "lohn:".
      if (line.size() + piece.size() + 1 > 56) {
        text += line + "\n";
        line = "     ";
      }
      line += piece + (caption == table::AmountCaptions(mode).back() ? "" : ",");
    }
    // The last line gets no "\n", as the text replaces "@CAPTIONS@" at the very end of an option's
    // help.
    text += line + (mode == table::Mode::kWage ? "\n" : "");
  }
  return text;
}

int Main(int argc, char** argv) {
  const cli::CommandLine line = cli::ParseOptions({argv, static_cast<std::size_t>(argc)});
  if (!line.complaint.empty()) return UsageError(line.complaint);
  // Help and version are answered before the mode is looked at, so they need no operand.
  if (line.help) return Print(Usage() + cli::OptionsHelp(CaptionsHelp()) + std::string(kExitStatus));
  if (line.version) return Print(kVersion);
  std::string complaint;
  std::optional<char32_t> separator;
  if (line.separator) {
    separator = CharacterOption(*line.separator, "separator", steuer::UsableDecimalSeparator,
                                "a digit, sign, E, e, blank, control or invisible character", complaint);
    if (!separator) return UsageError(complaint);
  }
  if (line.operands.empty()) return UsageError("missing mode lohn or mwst");
  const std::string& modeName = line.operands.front();
  if (modeName != "lohn" && modeName != "mwst") return UsageError("unknown mode " + modeName);
  // Other names were refused above, so what is not "lohn" is "mwst" here.
  const cli::Mode mode = modeName == "lohn" ? cli::Mode::kWage : cli::Mode::kVat;
  const steuer::AmountFormat format{separator.value_or(regional::DecimalSeparator())};
  // A view into `line.operands`, without the mode; `line` has to live until the run is over.
  const std::span<const std::string> rest = std::span(line.operands).subspan(1);

  table::TableOptions options;
  options.mode = mode;
  options.format = format;
  options.writeUtf8 = steuer_output_is_terminal() == 1;  // a terminal shows no UTF-16
  // Read even without --table, so a bad value is reported before the missing option:
  // "--delimiter=x" alone complains about the delimiter.
  if (const std::string c = ReadTableOptions(line, options); !c.empty()) return UsageError(c);
  // These are optionals, so the test is whether each was given. --no-header counts too, although
  // the value it holds is false.
  const bool tableOnly =
      line.column || line.delimiter || line.thousands || line.header || line.encoding || line.headerRow;
  if (!line.table && tableOnly)
    return UsageError(
        "--column, --delimiter, --thousands, --header, --no-header, --header-row and --encoding need "
        "--table");
  // Only the run itself needs this handler: Print and UsageError deal with their own failed
  // writes.
  try {
    return line.table ? cli::RunTables(options, rest) : Run(mode, format, rest);
  } catch (const cli::IoError& failure) {
    return IoFailure(failure);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Memory can run out anywhere below, also while the options are read, so the handler stands
    // around all of Main.
    return Main(argc, argv);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
