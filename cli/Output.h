// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace cli {

// A failed read or write: the program stops and reports it.
struct IoError {
  const char* action;  // "read" or "write"
  int error;           // errno
};

// Buffered writing to a file descriptor where every write is checked:
// a failure throws IoError instead of passing unnoticed.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}
  void Append(std::string_view text);
  void AppendInteger(int value);
  // Appends `text` with control characters (U+0000-U+001F, U+007F) and the
  // backslash escaped as in Python and Rust string literals: \t \n \r \\,
  // otherwise \xHH with exactly two hex digits (NUL is \x00: a C reader
  // would take "\0" followed by a digit for an octal escape). Keeps every
  // record on one line.
  void AppendEscaped(std::string_view text);
  void Flush();

 private:
  void WriteAll(std::string_view bytes);

  static constexpr std::size_t kBufferSize = 1 << 16;
  int fd_;
  std::string buffer_;
};

}  // namespace cli
