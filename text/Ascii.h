// SPDX-License-Identifier: MIT
#pragma once

// ASCII's letters in lower case, for names compared without case
// (encodings, column captions); other bytes, UTF-8's included, stay.
#include <string>
#include <string_view>

namespace text {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string AsciiLower(std::string_view s) {
  std::string lower(s);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

}  // namespace text
