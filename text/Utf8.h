// SPDX-License-Identifier: MIT
#pragma once

// UTF-8 as every layer reads and writes it: one decoder, one encoder.
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The length of the character a lead byte begins, as UTF-8 allows it (no
// overlong two-byte forms, nothing above U+10FFFF); 0 for a byte that
// begins none.
constexpr std::size_t Utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
}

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
  const std::size_t length = Utf8Length(lead);
  if (length == 1) return {lead, 1};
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

// Whether `rest`, shorter than the UTF-8 character its first byte begins,
// could be the start of a valid one: the bytes there so far allow it.
bool CouldBeginUtf8Character(std::string_view rest);

// Writes `c` in UTF-8 into `out` (room for 4 bytes) and returns its length.
// Surrogates are written as the three bytes UTF-8 would give them (WTF-8),
// so that a lone one read from UTF-16 comes back.
constexpr std::size_t EncodeUtf8(char32_t c, char* out) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (c < 0x80) {
    out[0] = byte(c);
    return 1;
  }
  const std::size_t length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  constexpr char32_t kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (std::size_t i = length - 1; i > 0; --i, c >>= 6) out[i] = byte(0x80 | (c & 0x3F));
  out[0] = byte(kLead[length] | c);
  return length;
}

inline void AppendUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, EncodeUtf8(c, bytes));
}

}  // namespace text
