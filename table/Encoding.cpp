// SPDX-License-Identifier: MIT
#include "Encoding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "text/Ascii.h"
#include "text/ByteOrderMarks.h"
#include "text/Utf8.h"

namespace table {
namespace {

// Windows-1252's bytes 0x80 to 0x9F, as the WHATWG Encoding Standard maps
// them: the five bytes without a character of their own become the C1
// controls of the same number, so that every byte has one.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes below 0x80 and from 0xA0 up equal their code points; the others are found by their place
// in the table: U+017D is at index 14, so its byte is 0x8E.
std::optional<unsigned char> Windows1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  const auto* found = std::find(std::begin(kWindows1252High), std::end(kWindows1252High), c);
  if (found == std::end(kWindows1252High)) return std::nullopt;
  return static_cast<unsigned char>(0x80 + (found - std::begin(kWindows1252High)));
}

// The next code point of text that Decoder wrote: UTF-8 with surrogates
// allowed. A byte that starts nothing valid stands for U+FFFD.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(utf8[i]);
  // Standard UTF-8 excludes surrogates, so their three-byte form is read here by hand: ED A0 80
  // gives U+D800.
  if (lead == 0xED && i + 2 < utf8.size()) {  // U+D000..U+DFFF, surrogates included
    const auto b1 = static_cast<unsigned char>(utf8[i + 1]), b2 = static_cast<unsigned char>(utf8[i + 2]);
    if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80) {
      i += 3;
      return 0xD000 | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
    }
  }
  const text::Utf8Character c = text::DecodeUtf8(utf8.substr(i));
  // An invalid byte still advances by one, so that the loop in Encode ends.
  i += c.length == 0 ? 1 : c.length;
  return c.length == 0 ? U'\uFFFD' : c.codePoint;
}

// U+20AC is written as 20 AC in big-endian order and AC 20 in little-endian.
void AppendUnit(std::string& out, char16_t unit, bool bigEndian) {
  const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

// UTF-16 without a mark: Latin text has a zero byte in nearly every
// character, always in the same half, and UTF-8 or Windows-1252 text has
// none. Nothing when the prefix does not look so.
std::optional<Encoding> Utf16ByItsZeros(std::string_view prefix) {
  // Zeros are counted by even and odd offset; an odd last byte is ignored.
  std::size_t zeros[2] = {};
  const std::size_t pairs = prefix.size() / 2;
  for (std::size_t i = 0; i < pairs * 2; ++i) zeros[i % 2] += prefix[i] == '\0';
  if (pairs < 2) return std::nullopt;
  // More than half of one side and less than an eighth of the other must be zero. "A" and "B" in
  // UTF-16LE give two zeros at odd offsets and none at even ones, so 4 > 2 and 0 < 2 hold. Data
  // that is all zeros fits neither order.
  if (zeros[1] * 2 > pairs && zeros[0] * 8 < pairs) return Encoding::kUtf16LE;
  if (zeros[0] * 2 > pairs && zeros[1] * 8 < pairs) return Encoding::kUtf16BE;
  return std::nullopt;
}

bool ValidUtf8Prefix(std::string_view bytes, bool complete) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = text::DecodeUtf8(bytes.substr(i)).length;
    // A character may be cut off by the end of the prefix, not of the input.
    if (length == 0) return !complete && text::CouldBeginUtf8Character(bytes.substr(i));
    i += length;
  }
  return true;
}

}  // namespace

std::string_view NameOf(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return "UTF-8";
    case Encoding::kUtf16LE:
      return "UTF-16LE";
    case Encoding::kUtf16BE:
      return "UTF-16BE";
    case Encoding::kWindows1252:
      return "Windows-1252";
  }
  return "";
}

// Plain "utf-16" yields nothing, as it does not tell the byte order.
std::optional<Encoding> EncodingNamed(std::string_view name) {
  const std::string lower = text::AsciiLower(name);
  if (lower == "utf-8" || lower == "utf8") return Encoding::kUtf8;
  if (lower == "utf-16le") return Encoding::kUtf16LE;
  if (lower == "utf-16be") return Encoding::kUtf16BE;
  if (lower == "windows-1252" || lower == "cp1252") return Encoding::kWindows1252;
  return std::nullopt;
}

bool IsWorkbook(std::string_view prefix) {
  // A zip archive (.xlsx, .ods) or an OLE compound file (.xls).
  return prefix.starts_with("PK\x03\x04") || prefix.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

std::string_view ByteOrderMark(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return text::kUtf8Mark;
    case Encoding::kUtf16LE:
      return text::kUtf16LEMark;
    case Encoding::kUtf16BE:
      return text::kUtf16BEMark;
    case Encoding::kWindows1252:
      // Windows-1252 has no mark.
      return {};
  }
  return {};
}

Detected DetectEncoding(std::string_view prefix, bool complete, std::optional<Encoding> forced) {
  // Windows-1252 is left out because its empty mark would match every prefix.
  for (const Encoding e : {Encoding::kUtf8, Encoding::kUtf16LE, Encoding::kUtf16BE}) {
    const std::string_view mark = ByteOrderMark(e);
    // The mark's length is returned for the caller to skip, since Decoder does not remove it. A
    // mark of another encoding than the forced one is not counted and stays in the input.
    if (prefix.starts_with(mark) && (!forced || *forced == e)) return {e, mark.size(), false};
  }
  if (forced) return {*forced, 0, false};
  // Must come before the UTF-8 test: a zero byte is valid UTF-8, so ASCII text in UTF-16 would
  // pass that test too.
  if (const std::optional<Encoding> utf16 = Utf16ByItsZeros(prefix)) return {*utf16, 0, false};
  if (ValidUtf8Prefix(prefix, complete)) return {Encoding::kUtf8, 0, false};
  return {Encoding::kWindows1252, 0, true};
}

// Appends to `out` without clearing it. One Decoder must take all blocks of an input in order, as
// UTF-16 leftovers are kept in carry_ and highSurrogate_.
void Decoder::Decode(std::string_view bytes, std::string& out) {
  switch (encoding_) {
    case Encoding::kUtf8:
      // Passed on unchecked, so even invalid bytes survive and Encode can write them back.
      out.append(bytes);
      return;
    case Encoding::kWindows1252:
      for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80)
          out += byte;
        else
          text::AppendUtf8(out, b < 0xA0 ? kWindows1252High[b - 0x80] : b);
      }
      return;
    case Encoding::kUtf16LE:
    case Encoding::kUtf16BE:
      DecodeUtf16(bytes, out);
      return;
  }
}

void Decoder::DecodeUtf16(std::string_view bytes, std::string& out) {
  const bool bigEndian = encoding_ == Encoding::kUtf16BE;
  const auto unitAt = [bigEndian](unsigned char first, unsigned char second) {
    return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  };
  const auto take = [&](char16_t unit) {
    const bool high = unit >= 0xD800 && unit <= 0xDBFF, low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (highSurrogate_ != 0 && low) {
      // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is U+1F600.
      text::AppendUtf8(out, 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
      highSurrogate_ = 0;
      return;
    }
    // The waiting half is written before the new unit is handled, which keeps the input's order.
    if (highSurrogate_ != 0) text::AppendUtf8(out, highSurrogate_);  // alone
    highSurrogate_ = high ? unit : 0;
    if (!high) text::AppendUtf8(out, unit);
  };
  std::size_t i = 0;
  // An odd byte left by the previous block pairs with the first of this one; an empty block leaves
  // it waiting.
  if (!carry_.empty() && !bytes.empty()) {
    take(unitAt(static_cast<unsigned char>(carry_[0]), static_cast<unsigned char>(bytes[0])));
    carry_.clear();
    i = 1;
  }
  for (; i + 1 < bytes.size(); i += 2)
    take(unitAt(static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1])));
  if (i < bytes.size()) carry_.assign(1, bytes[i]);
}

bool Decoder::Finish(std::string& out) {
  if (highSurrogate_ != 0) text::AppendUtf8(out, highSurrogate_);
  highSurrogate_ = 0;
  // Read before carry_ is cleared, as the result depends on it.
  const bool whole = carry_.empty();
  carry_.clear();
  return whole;
}

// Writes no byte-order mark; a caller that wants one takes it from ByteOrderMark.
void Encode(Encoding encoding, std::string_view utf8, std::string& out) {
  if (encoding == Encoding::kUtf8) {
    out.append(utf8);
    return;
  }
  const bool bigEndian = encoding == Encoding::kUtf16BE;
  // There is no step here because each branch moves `i` itself, by one byte or through
  // NextCodePoint.
  for (std::size_t i = 0; i < utf8.size();) {
    if (encoding == Encoding::kWindows1252 && static_cast<unsigned char>(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    const char32_t c = NextCodePoint(utf8, i);
    if (encoding == Encoding::kWindows1252) {
      // A character without a byte becomes "?", which is why callers ask Encodable first.
      out += static_cast<char>(Windows1252Byte(c).value_or('?'));
    } else if (c >= 0x10000) {
      // The reverse of the pairing in DecodeUtf16: for U+1F600 the remainder 0xF600 splits into
      // 0x3D and 0x200, giving D83D and DE00.
      AppendUnit(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), bigEndian);
      AppendUnit(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), bigEndian);
    } else {
      // A lone surrogate also takes this branch and comes out as the same single unit it was read
      // from.
      AppendUnit(out, static_cast<char16_t>(c), bigEndian);
    }
  }
}

bool Encodable(Encoding encoding, char32_t c) {
  return encoding != Encoding::kWindows1252 || Windows1252Byte(c).has_value();
}

}  // namespace table
