// SPDX-License-Identifier: MIT
#include "Tables.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/Input.h"
#include "cli/Output.h"
#include "text/Utf8.h"

namespace cli {
// Converts files one after the other to standard output and puts messages on standard error.
// RunTables opens each file and keeps the worst status; RunTable feeds its blocks to a
// TableConverter, whose output reaches the shared Output through OutputSink. What concerns one
// file, a failed open or a TableError, becomes a message and a status, while an IoError ends the
// whole run.
inline namespace STEUER_BACKEND_NAMESPACE {
namespace {

class OutputSink final : public table::Sink {
 public:
  explicit OutputSink(Output& out) : out_(out) {}
  void Write(std::string_view bytes) override { out_.Append(bytes); }

 private:
  Output& out_;
};

// Flushes its own Output at once, as the text would be lost with it otherwise; a failed write here
// throws IoError as well.
void Tell(std::string_view name, std::string_view what) {
  Output err(STDERR_FILENO);
  err.Append("steuer-cli: ");
  err.AppendEscaped(name);
  err.Append(": ");
  err.Append(what);
  err.Append("\n");
  err.Flush();
}

// Failed amounts that an option would read: likely a column written so.
void TellHint(std::string_view name, const table::ReadingHint& hint, std::string_view option) {
  if (hint.rows == 0) return;
  const auto spelled = [](char32_t c) {
    std::string character;
    text::AppendUtf8(character, c);
    // Quoted so that a shell passes the blank on as the option's value.
    return c == U' ' ? std::string("' '") : character;
  };
  // For three rows, ',' and '.' the message reads "3 amounts that failed read with --separator=,
  // --thousands=.".
  std::string options = std::string(option) + spelled(hint.character);
  if (hint.thousands != 0) options += " --thousands=" + spelled(hint.thousands);
  Tell(name, std::to_string(hint.rows) +
                 (hint.rows == 1 ? " amount that failed reads" : " amounts that failed read") + " with " +
                 options);
}

// Converts one opened file; returns its status.
int RunTable(const table::TableOptions& options, int fd, std::string_view name, Output& out) {
  OutputSink sink(out);
  table::TableConverter converter(options, sink);
  try {
    ForEachBlock(
        fd, [&](std::string_view block) { converter.Feed(block); }, [&] { out.Flush(); });
    converter.Finish();
  } catch (const table::TableError& e) {
    // Sends what was converted so far ahead of the message.
    out.Flush();
    Tell(name, e.message);
    return 2;
  }
  const table::TableSummary& summary = converter.Summary();
  if (summary.encoding && summary.encoding->guessed)
    Tell(name, "not UTF-8; read as Windows-1252 (--encoding names another)");
  if (summary.halfCharacterDropped) Tell(name, "ends in half a UTF-16 character, which was dropped");
  TellHint(name, summary.otherDecimal, "--separator=");
  TellHint(name, summary.thousands, "--thousands=");
  return summary.failed > 0 ? 1 : 0;
}

}  // namespace

int RunTables(const table::TableOptions& options, std::span<const std::string> files) {
  static const std::string kStandardInput = "-";
  Output out(STDOUT_FILENO);
  int status = 0;
  for (const std::string& file : files.empty() ? std::span(&kStandardInput, 1) : files) {
    const bool standardInput = file == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      out.Flush();
      Tell(file, std::string("cannot open: ") + std::strerror(errno));
      // The highest status there is, so std::max below cannot lower it.
      status = 3;
      continue;
    }
    int fileStatus = 0;
    try {
      // The conditional makes a temporary string that lives until RunTable returns, so the view of
      // it must not be kept longer.
      fileStatus = RunTable(options, fd, standardInput ? "standard input" : file, out);
    } catch (...) {
      // An IoError must not leave the file open; standard input was not opened here and is not
      // closed.
      if (!standardInput) ::close(fd);
      throw;
    }
    if (!standardInput) ::close(fd);
    status = std::max(status, fileStatus);
  }
  out.Flush();
  return status;
}

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace cli
