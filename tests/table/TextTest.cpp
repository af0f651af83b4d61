// SPDX-License-Identifier: MIT
// The decoder against UTF-8's own rules, and the escaping of what is not
// valid UTF-8 or not printable.
#include <gtest/gtest.h>

#include <string>

#include "table/Text.h"

namespace {

TEST(Utf8, DecodesOnlyWhatUtf8Allows) {
  struct Case {
    std::string bytes;
    char32_t codePoint;
    std::size_t length;  // 0: not valid at its start
  } const cases[] = {
      {"A", U'A', 1},
      {"\xc3\xbc", U'\u00fc', 2},
      {"\xe2\x82\xac", U'\u20ac', 3},
      {"\xf0\x9f\x92\xb6", U'\U0001f4b6', 4},
      {"\xf4\x8f\xbf\xbf", U'\U0010ffff', 4},
      {"\xc2\x80", 0x80, 2},       // smallest two-byte character
      {"\xe0\xa0\x80", 0x800, 3},  // smallest three-byte character
      {"\xf0\x90\x80\x80", 0x10000, 4},
      {"\xc3\xbcx", U'\u00fc', 2},  // only the first character
      {"", 0, 0},
      {"\xfc", 0, 0},              // Latin-1 ü
      {"\x80", 0, 0},              // continuation byte alone
      {"\xc0\xae", 0, 0},          // overlong "."
      {"\xc1\xbf", 0, 0},          // overlong U+007F
      {"\xe0\x80\xae", 0, 0},      // overlong "." in three bytes
      {"\xf0\x8f\xbf\xbf", 0, 0},  // overlong U+FFFF
      {"\xed\xa0\x80", 0, 0},      // surrogate U+D800
      {"\xed\xbf\xbf", 0, 0},      // surrogate U+DFFF
      {"\xf4\x90\x80\x80", 0, 0},  // U+110000
      {"\xf5\x80\x80\x80", 0, 0},
      {"\xe2\x82", 0, 0},      // truncated
      {"\xe2\x28\xac", 0, 0},  // second byte no continuation
  };
  for (const Case& c : cases) {
    const table::Utf8Character got = table::DecodeUtf8(c.bytes);
    EXPECT_EQ(c.length, got.length) << testing::PrintToString(c.bytes);
    if (c.length != 0) {
      EXPECT_EQ(c.codePoint, got.codePoint) << testing::PrintToString(c.bytes);
    }
  }
}

std::string Escaped(const std::string& text) {
  std::string written;
  table::AppendEscaped(text, [&](std::string_view piece) { written.append(piece); });
  return written;
}

TEST(Utf8, EscapingKeepsOneLineOfValidUtf8) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cases[] = {
      {"abc 1,5", "abc 1,5"},
      {"\t\n\r\\", "\\t\\n\\r\\\\"},
      {"\0\x01\x1f\x7f"s, "\\x00\\x01\\x1f\\x7f"},
      {"M\xfcller", "M\\xfcller"},  // Latin-1
      {"M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x92\xb6", "M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x92\xb6"},
      {"\xe2\x82", "\\xe2\\x82"},           // truncated at the end
      {"\xe2\x82x", "\\xe2\\x82x"},         // truncated before ASCII
      {"\xc0\xae", "\\xc0\\xae"},           // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // surrogate
      {"\x80\xc3\xbc", "\\x80\xc3\xbc"},    // stray continuation, then a character
      {"\xc2\x85", "\xc2\x85"},             // U+0085 is valid UTF-8
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(expected, Escaped(text)) << testing::PrintToString(text);
}

}  // namespace
