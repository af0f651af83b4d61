// SPDX-License-Identifier: MIT
// The decoder against UTF-8's own rules, and the escaping of what is not
// valid UTF-8 or not printable.
#include <gtest/gtest.h>

#include <string>

#include "text/Escape.h"
#include "text/Utf8.h"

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
    const text::Utf8Character got = text::DecodeUtf8(c.bytes);
    EXPECT_EQ(c.length, got.length) << testing::PrintToString(c.bytes);
    if (c.length != 0) {
      EXPECT_EQ(c.codePoint, got.codePoint) << testing::PrintToString(c.bytes);
    }
  }
}

// Every code point written is read back as itself, in as many bytes as
// UTF-8 gives it; a lone surrogate is written as UTF-8 would write it.
TEST(Utf8, EncodesEveryCodePointAsItIsRead) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    char bytes[4];
    const std::size_t length = text::EncodeUtf8(c, bytes);
    ASSERT_EQ(c < 0x80 ? 1u : c < 0x800 ? 2u : c < 0x10000 ? 3u : 4u, length) << static_cast<unsigned>(c);
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const text::Utf8Character back = text::SingleCharacter(std::string_view(bytes, length));
    ASSERT_EQ(length, back.length) << static_cast<unsigned>(c);
    ASSERT_EQ(c, back.codePoint);
  }
  std::string lone;
  text::AppendUtf8(lone, 0xD800);
  EXPECT_EQ("\xED\xA0\x80", lone);
}

// A character cut off by the end of what has come may still be valid; a
// byte that no valid character could have there may not.
TEST(Utf8, BeginningsOfCharacters) {
  const std::pair<std::string, bool> cases[] = {
      {"\xC3", true},      {"\xE2\x82", true},  {"\xF0\x9F\x92", true}, {"\xE0\xA0", true},
      {"\xE0\x9F", false}, {"\xED\xA0", false}, {"\xF4\x90", false},    {"\xC3\xBC", false},  // whole
      {"\xC0", false},     {"\x80", false},     {"A", false},           {"\xF0\x9F\x41", false},
  };
  for (const auto& [bytes, could] : cases)
    EXPECT_EQ(could, text::CouldBeginUtf8Character(bytes)) << testing::PrintToString(bytes);
}

std::string Escaped(const std::string& text) {
  std::string written;
  text::AppendEscaped(text, [&](std::string_view piece) { written.append(piece); });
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
