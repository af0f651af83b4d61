// SPDX-License-Identifier: MIT
#include "Utf8.h"

namespace text {

bool CouldBeginUtf8Character(std::string_view rest) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = Utf8Length(lead);
  if (length < 2 || rest.size() >= length) return false;
  // The second byte's range excludes overlong forms, surrogates and what
  // lies above U+10FFFF.
  const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (rest.size() > 1 && (byte(1) < low || byte(1) > high)) return false;
  for (std::size_t i = 2; i < rest.size(); ++i)
    if ((byte(i) & 0xC0) != 0x80) return false;
  return true;
}

}  // namespace text
