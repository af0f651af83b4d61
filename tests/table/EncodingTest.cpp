// SPDX-License-Identifier: MIT
// Telling a spreadsheet export's encoding, and reading it into UTF-8 and
// back without losing a byte.
#include <gtest/gtest.h>

#include <string>

#include "table/Encoding.h"

namespace table {
namespace {

using namespace std::string_literals;

TEST(Encoding, DetectedFromMarkOrContent) {
  struct Case {
    std::string prefix;
    bool complete;
    Encoding encoding;
    std::size_t mark;
    bool guessed;
  } const cases[] = {
      {"\xEF\xBB\xBFName;Lohn", true, Encoding::kUtf8, 3, false},
      {"\xFF\xFEN\0", true, Encoding::kUtf16LE, 2, false},
      {"\xFE\xFF\0N", true, Encoding::kUtf16BE, 2, false},
      {"Name;Lohn\nM\xC3\xBCller;1", true, Encoding::kUtf8, 0, false},
      {"", true, Encoding::kUtf8, 0, false},
      {"M\xFCller;1000", true, Encoding::kWindows1252, 0, true},  // Latin ü
      {"5 \x80", true, Encoding::kWindows1252, 0, true},          // the euro sign
      // A character cut off by the end of the prefix, where more follows.
      {"M\xC3", false, Encoding::kUtf8, 0, false},
      {"\xE2\x82", false, Encoding::kUtf8, 0, false},
      {"\xF0\x9F\x92", false, Encoding::kUtf8, 0, false},
      {"M\xC3", true, Encoding::kWindows1252, 0, true},
      {"\xE0\x80", false, Encoding::kWindows1252, 0, true},  // can only become overlong
      {"\xED\xA0", false, Encoding::kWindows1252, 0, true},  // can only become a surrogate
      {"\xC3x", false, Encoding::kWindows1252, 0, true},
  };
  for (const Case& c : cases) {
    const Detected d = DetectEncoding(c.prefix, c.complete, std::nullopt);
    EXPECT_EQ(c.encoding, d.encoding) << testing::PrintToString(c.prefix);
    EXPECT_EQ(c.mark, d.byteOrderMark) << testing::PrintToString(c.prefix);
    EXPECT_EQ(c.guessed, d.guessed) << testing::PrintToString(c.prefix);
  }
  // Named outright: a mark of another encoding is content then.
  EXPECT_EQ((Detected{Encoding::kWindows1252, 0, false}),
            DetectEncoding("\xEF\xBB\xBF", true, Encoding::kWindows1252));
  EXPECT_EQ(3u, DetectEncoding("\xEF\xBB\xBFx", true, Encoding::kUtf8).byteOrderMark);
}

std::string Decoded(Encoding encoding, const std::string& bytes, std::size_t block) {
  Decoder decoder(encoding);
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += block) decoder.Decode(bytes.substr(i, block), out);
  EXPECT_TRUE(decoder.Finish(out));
  return out;
}

TEST(Encoding, Windows1252AsTheEncodingStandardMapsIt) {
  EXPECT_EQ("\xE2\x82\xAC 5", Decoded(Encoding::kWindows1252, "\x80 5", 1));
  EXPECT_EQ(
      "M\xC3\xBCller \xC3\x98 \xE2\x80\x9E"
      "a\xE2\x80\x9C \xC5\xB8",
      Decoded(Encoding::kWindows1252,
              "M\xFCller \xD8 \x84"
              "a\x93 \x9F",
              3));
  // The five bytes without a character of their own stay what they are.
  EXPECT_EQ("\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
            Decoded(Encoding::kWindows1252, "\x81\x8D\x8F\x90\x9D", 2));
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  std::string back;
  Encode(Encoding::kWindows1252, Decoded(Encoding::kWindows1252, every, 5), back);
  EXPECT_EQ(every, back);
  for (const char32_t c : {U',', U'.', U'\u00FC', U'\u20AC', U'\u2019'})
    EXPECT_TRUE(Encodable(Encoding::kWindows1252, c));
  EXPECT_FALSE(Encodable(Encoding::kWindows1252, U'\u066B'));
  EXPECT_TRUE(Encodable(Encoding::kUtf16LE, U'\u066B'));
}

TEST(Encoding, Utf16InBlocksOfAnySize) {
  // "Jø👍" and a line break, then a lone high and a lone low surrogate.
  const std::string le = "J\0\xF8\0\x3D\xD8\x4D\xDC\n\0\x00\xD8x\0\x00\xDC"s;
  const std::string utf8 = "J\xC3\xB8\xF0\x9F\x91\x8D\n\xED\xA0\x80x\xED\xB0\x80";
  std::string be = le;
  for (std::size_t i = 0; i + 1 < be.size(); i += 2) std::swap(be[i], be[i + 1]);
  for (std::size_t block = 1; block <= le.size(); ++block) {
    EXPECT_EQ(utf8, Decoded(Encoding::kUtf16LE, le, block)) << block;
    EXPECT_EQ(utf8, Decoded(Encoding::kUtf16BE, be, block)) << block;
  }
  for (const auto& [encoding, bytes] : {std::pair{Encoding::kUtf16LE, le}, {Encoding::kUtf16BE, be}}) {
    std::string back;
    Encode(encoding, utf8, back);
    EXPECT_EQ(bytes, back);
  }
  // Half a character at the end is dropped, and said to be.
  Decoder decoder(Encoding::kUtf16LE);
  std::string out;
  decoder.Decode("A\0B"s, out);
  EXPECT_FALSE(decoder.Finish(out));
  EXPECT_EQ("A", out);
}

TEST(Encoding, NamesOfOptions) {
  EXPECT_EQ(Encoding::kUtf8, EncodingNamed("UTF-8"));
  EXPECT_EQ(Encoding::kUtf8, EncodingNamed("utf8"));
  EXPECT_EQ(Encoding::kUtf16LE, EncodingNamed("utf-16le"));
  EXPECT_EQ(Encoding::kUtf16BE, EncodingNamed("UTF-16BE"));
  EXPECT_EQ(Encoding::kWindows1252, EncodingNamed("CP1252"));
  EXPECT_EQ(std::nullopt, EncodingNamed("latin1"));
  EXPECT_EQ(std::nullopt, EncodingNamed("utf-16"));
}

}  // namespace
}  // namespace table
