// SPDX-License-Identifier: MIT
#include "Tables.h"

#include <fcntl.h>
#include <steuer.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "cli/Input.h"
#include "cli/Output.h"
#include "text/Utf8.h"

namespace cli {
namespace {

// Writes one line to standard error through a buffer of its own. Only `name` is escaped, so `what`
// must already be fit to show. The flush is needed, as Output has no destructor that would write
// what is left.
void Tell(std::string_view name, std::string_view what) {
  Output err(STDERR_FILENO);
  err.Append("steuer-cli: ");
  err.AppendEscaped(name);
  err.Append(": ");
  err.Append(what);
  err.Append("\n");
  err.Flush();
}

// A blank is put in quotes, so that the option can be copied into a shell without the blank being
// lost as a gap between arguments.
std::string Spelled(char32_t c) {
  if (c == U' ') return "' '";
  std::string character;
  text::AppendUtf8(character, c);
  return character;
}

// Failed amounts that an option would read: likely a column written so.
void TellHint(std::string_view name, const steuer_list* list, steuer_hint hint, std::string_view option) {
  std::uint32_t character = 0, thousands = 0;
  const std::uint64_t rows = steuer_list_hint(list, hint, &character, &thousands);
  if (rows == 0) return;
  std::string options = std::string(option) + Spelled(character);
  // Zero means that no thousands separator is needed. With "--separator=", a comma and a point the
  // hint reads "--separator=, --thousands=."; with zero in place of the point it ends after the
  // comma.
  if (thousands != 0) options += " --thousands=" + Spelled(thousands);
  Tell(name, std::to_string(rows) + (rows == 1 ? " amount that failed reads" : " amounts that failed read") +
                 " with " + options);
}

// Amounts read whose decimal separator stood as a thousands separator
// would, and nowhere else: the column may hold whole thousands.
void TellGroupsHint(std::string_view name, const steuer_list* list) {
  // For this hint `thousands` brings back the separator that was read as the decimal one, and
  // `character` the one to use instead. Read with a point, the text says "2.000 read as 2" and
  // proposes "--separator=, --thousands=.", which swaps the two roles.
  std::uint32_t character = 0, thousands = 0;
  const std::uint64_t rows = steuer_list_hint(list, STEUER_HINT_GROUPS, &character, &thousands);
  if (rows == 0) return;
  const std::string mark = Spelled(thousands);  // the decimal separator as read
  Tell(name, std::to_string(rows) + (rows == 1 ? " amount has" : " amounts have") + " three digits after " +
                 mark + " as thousands groups do (2" + mark + "000 read as 2) and none has " + mark +
                 " elsewhere: if they are thousands, give --separator=" + Spelled(character) +
                 " --thousands=" + mark);
}

// Failed amounts with a currency: the column was saved as currency.
void TellCurrencyHint(std::string_view name, const steuer_list* list) {
  const std::uint64_t rows = steuer_list_hint(list, STEUER_HINT_CURRENCY, nullptr, nullptr);
  if (rows == 0) return;
  Tell(name, std::to_string(rows) +
                 (rows == 1 ? " amount that failed carries" : " amounts that failed carry") +
                 " a currency, as cells formatted as currency are saved: format the column as numbers in "
                 "the spreadsheet and save the CSV again");
}

// Total rows under the wages, whose levies are not the sum of the rows'.
void TellTotalsHint(std::string_view name, const steuer_list* list) {
  const std::uint64_t rows = steuer_list_hint(list, STEUER_HINT_TOTALS, nullptr, nullptr);
  if (rows == 0) return;
  const bool one = rows == 1;
  Tell(name,
       std::to_string(rows) +
           (one ? " row holds the sum of the wages above it: its levies are those of that sum, not the sum"
                : " rows hold the sums of the wages above them: their levies are those of the sums, not the "
                  "sums") +
           " of the rows' levies, as the rates rise with the wage: add up the rows' results instead");
}

// No encoding given means that the library finds it out. The switch has no default label, so that
// a compiler's warning can point to an encoding added to the enumeration but not here.
steuer_encoding EncodingOf(const std::optional<table::Encoding>& encoding) {
  if (!encoding) return STEUER_ENCODING_FOUND;
  switch (*encoding) {
    case table::Encoding::kUtf8:
      return STEUER_ENCODING_UTF8;
    case table::Encoding::kUtf16LE:
      return STEUER_ENCODING_UTF16LE;
    case table::Encoding::kUtf16BE:
      return STEUER_ENCODING_UTF16BE;
    case table::Encoding::kWindows1252:
      return STEUER_ENCODING_WINDOWS1252;
  }
  return STEUER_ENCODING_FOUND;
}

steuer_header HeaderOf(table::Header header) {
  switch (header) {
    case table::Header::kPresent:
      return STEUER_HEADER_PRESENT;
    case table::Header::kAbsent:
      return STEUER_HEADER_ABSENT;
    case table::Header::kAuto:
      break;
  }
  return STEUER_HEADER_FOUND;
}

using List = std::unique_ptr<steuer_list, decltype(&steuer_list_free)>;

// A list session with the command line's options, which were checked.
List NewList(const table::TableOptions& options) {
  List list(steuer_list_new(options.mode == table::Mode::kVat ? STEUER_VAT : STEUER_WAGE,
                            options.format.DecimalSeparator()),
            &steuer_list_free);
  if (!list) throw std::bad_alloc();
  steuer_list* l = list.get();
  if (options.thousands) steuer_list_set_thousands(l, *options.thousands);
  steuer_list_set_delimiter(l, options.delimiter);
  // Zero stands for no number given, and an empty name for no name, so without --column neither
  // setter is called.
  if (options.column.number != 0) steuer_list_set_column_number(l, options.column.number);
  if (!options.column.name.empty())
    steuer_list_set_column_name(l, options.column.name.data(), options.column.name.size());
  steuer_list_set_header(l, HeaderOf(options.header));
  steuer_list_set_header_row(l, options.headerRow);
  steuer_list_set_encoding(l, EncodingOf(options.encoding));
  steuer_list_set_write_utf8(l, options.writeUtf8);
  return list;
}

// The list's output into ours. A failed write is kept to be thrown once
// the library has returned: no exception crosses its interface.
struct Writer {
  Output& out;
  std::optional<IoError> failed;

  // `context` is the Writer handed to steuer_list_start, which therefore has to stay in place
  // until the last call that may write. A result other than 0 reports the failure to the library;
  // the errno stays behind in `failed`.
  static int Write(void* context, const char* bytes, size_t size) {
    auto& writer = *static_cast<Writer*>(context);
    try {
      writer.out.Append({bytes, size});
      return 0;
    } catch (const IoError& e) {
      writer.failed = e;
      return 1;
    }
  }
};

// Converts one opened file; returns its status.
int RunTable(const table::TableOptions& options, int fd, std::string_view name, Output& out) {
  const List list = NewList(options);
  Writer writer{out, std::nullopt};
  steuer_failure* failure = nullptr;
  steuer_kind kind = steuer_list_start(list.get(), &Writer::Write, &writer, &failure);
  // ForEachBlock returns only at the end of the input, so an exception is the way out of its
  // handler. It is thrown from our own code after the library has returned, and `kind` and
  // `failure` keep the reason.
  struct Ended {};  // the rest of a list that failed is not read
  try {
    if (kind != STEUER_OK) throw Ended{};
    ForEachBlock(
        fd,
        [&](std::string_view block) {
          kind = steuer_list_feed(list.get(), block.data(), block.size(), &failure);
          if (kind != STEUER_OK) throw Ended{};
        },
        [&] { out.Flush(); });
    // Reached only when every block was taken: the end of the input can itself bring a failure,
    // which the checks below treat like one from a block.
    kind = steuer_list_finish(list.get(), &failure);
  } catch (const Ended&) {
  }
  const std::unique_ptr<steuer_failure, decltype(&steuer_failure_free)> owned(failure, &steuer_failure_free);
  // This comes first because a failed write also makes the library's call fail. Judged by `kind`
  // alone, a full disk would be told as a table that cannot be worked out, with status 2 instead
  // of 3.
  if (writer.failed) throw *writer.failed;
  if (kind == STEUER_NO_MEMORY) throw std::bad_alloc();
  if (kind != STEUER_OK) {
    // What was converted before the failure goes out first, so that at a terminal the message
    // stands below it.
    out.Flush();
    Tell(name, steuer_failure_text(failure));
    return 2;
  }
  if (steuer_list_encoding_guessed(list.get()))
    Tell(name, "not UTF-8; read as Windows-1252 (--encoding names another)");
  if (steuer_list_half_character_dropped(list.get()))
    Tell(name, "ends in half a UTF-16 character, which was dropped");
  // The hints are asked for only after steuer_list_finish, as their counts are about the whole
  // list. A hint without rows prints nothing, so each can be called unconditionally.
  TellHint(name, list.get(), STEUER_HINT_OTHER_DECIMAL, "--separator=");
  TellHint(name, list.get(), STEUER_HINT_THOUSANDS, "--thousands=");
  TellGroupsHint(name, list.get());
  TellCurrencyHint(name, list.get());
  TellTotalsHint(name, list.get());
  return steuer_list_failed(list.get()) > 0 ? 1 : 0;
}

// A file that standard output writes is refused, not read.
int RunTableUnlessOutput(const table::TableOptions& options, int fd, std::string_view name, Output& out) {
  if (!IsStandardOutput(fd)) return RunTable(options, fd, name, out);
  out.Flush();
  Tell(name, kInputIsOutput);
  return 2;
}

}  // namespace

int RunTables(const table::TableOptions& options, std::span<const std::string> files) {
  // Static, as the loop below runs over a span that points to it when no file is given.
  static const std::string kStandardInput = "-";
  // One buffer serves all files, so their tables come out in the order of the arguments. Whatever
  // has to stand above a message must be flushed before Tell.
  Output out(STDOUT_FILENO);
  int status = 0;
  for (const std::string& file : files.empty() ? std::span(&kStandardInput, 1) : files) {
    // The name "-" is taken before the file system is asked; a file of that name can be given as
    // "./-".
    const bool standardInput = file == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      out.Flush();
      Tell(file, std::string("cannot open: ") + std::strerror(errno));
      // The highest status there is, so it can be set without a comparison, and std::max keeps it
      // whatever the later files return.
      status = 3;
      continue;
    }
    int fileStatus = 0;
    try {
      fileStatus = RunTableUnlessOutput(options, fd, standardInput ? "standard input" : file, out);
    } catch (...) {
      // A failed read or write ends the whole run, but the descriptor opened here is closed on
      // that way too. Standard input was not opened here and stays open.
      if (!standardInput) ::close(fd);
      throw;
    }
    if (!standardInput) ::close(fd);
    // Statuses rise with their gravity: files that end with 1, 2 and 0 give 2.
    status = std::max(status, fileStatus);
  }
  out.Flush();
  return status;
}

}  // namespace cli
