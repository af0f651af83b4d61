// SPDX-License-Identifier: MIT
#pragma once

// UTF-8 as the programs read and write it, and the one rule by which a
// message that echoes the user's text is kept to one line of valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace table {

// One character decoded from the start of a text.
struct Utf8Character {
  char32_t codePoint;
  std::size_t length;  // bytes it took; 0 when the text does not start with valid UTF-8
};

// Decodes the character at the start of `s` as UTF-8 allows it: no overlong
// forms, no surrogates, nothing above U+10FFFF, no truncated sequence.
constexpr Utf8Character DecodeUtf8(std::string_view s) {
  if (s.empty()) return {0, 0};
  const auto lead = static_cast<unsigned char>(s[0]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || s.size() < length) return {0, 0};
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    if ((byte & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (byte & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, length};
}

// Decodes exactly one UTF-8 character, or nothing (0 bytes taken).
constexpr Utf8Character SingleCharacter(std::string_view s) {
  const Utf8Character c = DecodeUtf8(s);
  return c.length == s.size() ? c : Utf8Character{0, 0};
}

// Appends `c` in UTF-8. Surrogates are written as the three bytes UTF-8
// would give them (WTF-8), so that a lone one read from UTF-16 comes back.
inline void AppendUtf8(std::string& out, char32_t c) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (c < 0x80) {
    out += byte(c);
  } else if (c < 0x800) {
    out += byte(0xC0 | (c >> 6));
    out += byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += byte(0xE0 | (c >> 12));
    out += byte(0x80 | ((c >> 6) & 0x3F));
    out += byte(0x80 | (c & 0x3F));
  } else {
    out += byte(0xF0 | (c >> 18));
    out += byte(0x80 | ((c >> 12) & 0x3F));
    out += byte(0x80 | ((c >> 6) & 0x3F));
    out += byte(0x80 | (c & 0x3F));
  }
}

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

}  // namespace table
