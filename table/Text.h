// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace cli {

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

}  // namespace cli
