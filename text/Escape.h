// SPDX-License-Identifier: MIT
#pragma once

// The one rule by which a message that echoes the user's text is kept to
// one line of valid UTF-8: the line mode's records, the lists' error texts
// and the boxes of the window and the page.
#include <string>
#include <string_view>

#include "text/Utf8.h"

namespace text {

// Passes `text` to `append` in pieces, with control characters
// (U+0000-U+001F, U+007F) and the backslash escaped as in Python and Rust
// string literals: \t \n \r \\, otherwise \xHH with exactly two hex digits
// (NUL is \x00: a C reader would take "\0" followed by a digit for an octal
// escape). Every byte that is not part of valid UTF-8 is written as \xHH
// too, as Python's "backslashreplace" does. So a message that echoes the
// user's text stays one line of valid UTF-8.
template <typename Append>
void AppendEscaped(std::string_view text, Append&& append) {
  const auto plainAscii = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && byte != '\\';
  };
  while (!text.empty()) {
    std::size_t plain = 0;
    while (plain < text.size()) {
      if (plainAscii(text[plain])) {
        ++plain;
      } else if (static_cast<unsigned char>(text[plain]) >= 0x80) {
        const std::size_t length = DecodeUtf8(text.substr(plain)).length;
        if (length == 0) break;
        plain += length;
      } else {
        break;
      }
    }
    append(text.substr(0, plain));
    if (plain == text.size()) return;
    switch (const char c = text[plain]) {
      case '\t':
        append("\\t");
        break;
      case '\n':
        append("\\n");
        break;
      case '\r':
        append("\\r");
        break;
      case '\\':
        append("\\\\");
        break;
      default: {
        constexpr char kHex[] = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(c);
        const char escape[4] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        append(std::string_view(escape, 4));
      }
    }
    text.remove_prefix(plain + 1);
  }
}

// `text` escaped as AppendEscaped has it: what a box shows of a message
// that echoes the user's text, as the line mode writes it.
inline std::string Escaped(std::string_view text) {
  std::string escaped;
  AppendEscaped(text, [&](std::string_view piece) { escaped.append(piece); });
  return escaped;
}

}  // namespace text
