// SPDX-License-Identifier: MIT
#include "Output.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "Utf8.h"

namespace cli {
namespace {

// Printable ASCII other than the backslash goes out as it is; everything
// else is looked at on its own.
bool PlainAscii(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte < 0x7F && byte != '\\';
}

std::string_view EscapeOf(char c, char (&scratch)[4]) {
  switch (c) {
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\\':
      return "\\\\";
    default: {
      constexpr char kHex[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(c);
      scratch[0] = '\\';
      scratch[1] = 'x';
      scratch[2] = kHex[byte >> 4];
      scratch[3] = kHex[byte & 0xF];
      return {scratch, 4};
    }
  }
}

}  // namespace

void Output::AppendAfterFlush(std::string_view text) {
  Flush();
  // A long text goes out as it is rather than through a copy.
  if (text.size() > kBufferSize) return WriteAll(text);
  std::memcpy(buffer_.get(), text.data(), text.size());
  size_ = text.size();
}

void Output::AppendInteger(int value) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  Append({digits, static_cast<std::size_t>(end - digits)});
}

void Output::AppendEscaped(std::string_view text) {
  while (!text.empty()) {
    std::size_t plain = 0;
    while (plain < text.size()) {
      if (PlainAscii(text[plain])) {
        ++plain;
      } else if (static_cast<unsigned char>(text[plain]) >= 0x80) {
        const std::size_t length = DecodeUtf8(text.substr(plain)).length;
        if (length == 0) break;
        plain += length;
      } else {
        break;
      }
    }
    Append(text.substr(0, plain));
    if (plain == text.size()) return;
    char scratch[4];
    Append(EscapeOf(text[plain], scratch));
    text.remove_prefix(plain + 1);
  }
}

void Output::Flush() {
  WriteAll({buffer_.get(), size_});
  size_ = 0;
}

void Output::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw IoError{"write", errno};
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace cli
