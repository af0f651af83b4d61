// SPDX-License-Identifier: MIT
#pragma once

// The encodings in which spreadsheets export tables, read into UTF-8 and
// written back exactly as they were read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace table {

enum class Encoding {
  kUtf8,     // "CSV UTF-8", with or without a byte-order mark
  kUtf16LE,  // "Unicode text", with its mark
  kUtf16BE,
  kWindows1252,  // plain "CSV" on Western systems
};

// "UTF-8", "UTF-16LE", "UTF-16BE", "Windows-1252".
std::string_view NameOf(Encoding encoding);

// The encoding an option names: one of the names above, any case, or
// "utf8" or "cp1252".
std::optional<Encoding> EncodingNamed(std::string_view name);

// The encoding is told from this many first bytes of an input (or all of
// it, when shorter), however it arrives: in blocks of any size, the same
// bytes give the same answer.
inline constexpr std::size_t kDetectionBytes = 65536;

struct Detected {
  Encoding encoding;
  std::size_t byteOrderMark;  // its length in bytes at the start (0: none)
  bool guessed;               // no mark and not UTF-8: taken for Windows-1252
  bool operator==(const Detected&) const = default;
};

// What `prefix`, the input's first kDetectionBytes (or all of it), says:
// a UTF-8 or UTF-16 byte-order mark; else UTF-16 if nearly every other
// byte is zero; else UTF-8 if the prefix is valid UTF-8 (a character cut
// off at its end counts when more input follows); else Windows-1252.
// `forced` names the encoding outright; a mark of that encoding is still
// recognised.
Detected DetectEncoding(std::string_view prefix, bool complete, std::optional<Encoding> forced);

// Whether the input's first bytes are those of a spreadsheet's workbook
// (.xlsx, .ods, .xls) rather than of text.
bool IsWorkbook(std::string_view prefix);

// The byte-order mark of an encoding, as written at the start of a file.
std::string_view ByteOrderMark(Encoding encoding);

// Turns input into UTF-8 block by block; a character may be split between
// blocks. UTF-16 surrogates that are not in a pair, and the bytes 0x81,
// 0x8D, 0x8F, 0x90 and 0x9D of Windows-1252 (C1 controls there), are kept
// as code points of their own, so that Encode gives back every input.
class Decoder {
 public:
  explicit Decoder(Encoding encoding) : encoding_(encoding) {}
  void Decode(std::string_view bytes, std::string& out);
  // At the end of the input; false when half a UTF-16 character was left
  // over (it is dropped).
  bool Finish(std::string& out);

 private:
  void DecodeUtf16(std::string_view bytes, std::string& out);
  Encoding encoding_;
  std::string carry_;           // bytes of a character not yet complete
  char16_t highSurrogate_ = 0;  // waiting for its low half
};

// Appends `utf8` in `encoding`: the inverse of Decoder for whatever it
// decoded. Characters the encoding cannot hold must have been excluded by
// Encodable.
void Encode(Encoding encoding, std::string_view utf8, std::string& out);

// Whether `c` can be written in `encoding`.
bool Encodable(Encoding encoding, char32_t c);

}  // namespace table
