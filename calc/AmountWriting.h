// SPDX-License-Identifier: MIT
#pragma once

// Writing amount texts, inline: the levies write theirs with it directly,
// so that each value reaches it in a register rather than through an
// 80-bit store and load, which the calling convention would ask for.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "AmountText.h"
#include "ExtendedFormat.h"
#include "Pow10.h"
#include "Rounding.h"

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {
namespace amount_writing {

// The power of two of a non-zero value's leading bit, whatever its sign.
inline int BinaryExponent(Extended m) {
  return extended_format::LeadingBitExponent(m.SignExponent(), m.Significand());
}

inline constexpr std::uint64_t kPow10_15 = 1'000'000'000'000'000ULL;
inline constexpr std::uint64_t kPow10_17 = 100'000'000'000'000'000ULL;
inline constexpr std::uint64_t kPow10_18 = 1'000'000'000'000'000'000ULL;

// The magnitude as at most 15 significant digits (rounded from 18, trailing
// zeros dropped) with 0.d1d2... x 10^E.
struct Digits {
  char text[40] = {};  // a leading zero, the 15 digits, room to copy 16 from any of them
  int count;           // significant digits, from text + 1
  int exponent;
  const char* From(int index) const { return text + 1 + index; }
};

// "00", "01", ... "99": digits are written two at a time, so that fewer
// divisions depend on each other.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// n < 10^8 as eight digit characters, in the order they lie in memory. The
// word is made in a register, so that its trailing zeros can be counted
// without reading back what was just stored.
[[gnu::always_inline]] inline std::uint64_t EightDigits(std::uint32_t n) {
  const std::uint32_t high = n / 10000, low = n % 10000;
  const auto pair = [](std::uint32_t i) {
    std::uint16_t characters;
    std::memcpy(&characters, &kDigitPairs[2 * i], 2);
    return std::uint64_t{characters};
  };
  const std::uint64_t p0 = pair(high / 100), p1 = pair(high % 100), p2 = pair(low / 100),
                      p3 = pair(low % 100);
  if constexpr (std::endian::native == std::endian::little) return p0 | p1 << 16 | p2 << 32 | p3 << 48;
  return p0 << 48 | p1 << 32 | p2 << 16 | p3;
}

// How many of the eight characters end in '0's.
inline int TrailingZeroCharacters(std::uint64_t eightDigits) {
  const std::uint64_t notZero = eightDigits ^ 0x3030303030303030ULL;  // a '0' becomes a zero byte
  // Little-endian: the last character is the most significant byte.
  if constexpr (std::endian::native == std::endian::little) return std::countl_zero(notZero) / 8;
  return std::countr_zero(notZero) / 8;
}

// The digits of |m|.
[[gnu::always_inline]] inline Digits DecimalDigits(Extended m) {
  int exponent = ((BinaryExponent(m) * 19728) >> 16) + 1;  // floor(b * log10(2)) + 1
  m = Abs(m);
  // A whole number below 2 * 10^18 < 2^63.
  std::uint64_t eighteen = NearestUint64OfScaled(m, 18 - exponent);
  // Just below some powers of ten (such as 2^-877 .. 1e-264) the estimate
  // of E is one too high and only 17 digits come out; estimate again lower.
  if (eighteen < kPow10_17) eighteen = NearestUint64OfScaled(m, 18 - --exponent);
  if (eighteen >= kPow10_18) {
    // The extended quotient eighteen / 10, below 2^58, keeps six bits below
    // the point, so it rounds to the integer nearest the exact tenth, ties
    // to even: the same as here in integers.
    const std::uint64_t tenth = eighteen / 10, rest = eighteen % 10;
    eighteen = tenth + (RoundsUp(rest, 5, (tenth & 1) != 0) ? 1 : 0);
    ++exponent;
  }
  // Half up, not to even: a 16th digit of 5 or more rounds the 15th up,
  // whatever the digits after it.
  std::uint64_t fifteen = eighteen / 1000;
  if ((eighteen / 100) % 10 >= 5 && ++fifteen == kPow10_15) {
    fifteen = kPow10_15 / 10;
    ++exponent;
  }
  Digits d;
  d.exponent = exponent;
  const std::uint64_t first = EightDigits(static_cast<std::uint32_t>(fifteen / 100'000'000));
  const std::uint64_t last = EightDigits(static_cast<std::uint32_t>(fifteen % 100'000'000));
  std::memcpy(d.text, &first, 8);
  std::memcpy(d.text + 8, &last, 8);
  // The first digit is never 0, so at most 14 are dropped.
  int zeros = TrailingZeroCharacters(last);
  if (zeros == 8) zeros += TrailingZeroCharacters(first);
  d.count = 15 - zeros;
  return d;
}

// Builds the text in the caller's buffer by copies of a fixed size, which
// the compiler makes a few moves each. Building it elsewhere and copying it
// over would read back bytes just stored, which stalls.
class Writer {
 public:
  explicit Writer(char* out) : text_(out) {}
  void Put(char c) { text_[size_++] = c; }
  // The first `count` (at most 16) of 16 readable characters at `from`.
  void PutFirst(const char* from, int count) {
    std::memcpy(text_ + size_, from, 16);
    size_ += static_cast<std::size_t>(count);
  }
  void PutSeparator(std::string_view separator) {
    std::memcpy(text_ + size_, separator.data(), 4);  // AmountFormat keeps four bytes
    size_ += separator.size();
  }
  void PutZeros(int count) {
    static constexpr char kZeros[16] = {'0', '0', '0', '0', '0', '0', '0', '0',
                                        '0', '0', '0', '0', '0', '0', '0', '0'};
    PutFirst(kZeros, count);
  }
  void PutNumber(int n) {
    char tmp[8];
    int len = 0;
    do tmp[len++] = static_cast<char>('0' + n % 10);
    while ((n /= 10) != 0);
    while (len > 0) Put(tmp[--len]);
  }
  std::size_t Size() const { return size_; }

 private:
  char* text_;
  std::size_t size_ = 0;
};

[[gnu::always_inline]] inline void WriteDigits(Writer& w, const Digits& d, std::string_view sep) {
  const int count = d.count, e = d.exponent;
  if (e > 15 || e < -3) {
    w.Put(*d.From(0));
    if (count > 1) {
      w.PutSeparator(sep);
      w.PutFirst(d.From(1), count - 1);
    }
    w.Put('E');
    if (e - 1 < 0) w.Put('-');
    w.PutNumber(e - 1 < 0 ? 1 - e : e - 1);
  } else if (e <= 0) {
    w.Put('0');
    w.PutSeparator(sep);
    w.PutZeros(-e);
    w.PutFirst(d.From(0), count);
  } else if (count <= e) {
    w.PutFirst(d.From(0), count);
    w.PutZeros(e - count);
  } else {
    w.PutFirst(d.From(0), e);
    w.PutSeparator(sep);
    w.PutFirst(d.From(e), count - e);
  }
}

// The text of a finite value, as FormatAmountTo writes it, within the
// caller's Extended::Scope.
[[gnu::always_inline]] inline std::size_t Format(Extended value, char* out, AmountFormat format) {
  Writer w(out);
  if (value == Extended()) {
    w.Put('0');
  } else {
    if (SignBit(value)) w.Put('-');
    WriteDigits(w, DecimalDigits(value), format.SeparatorUtf8());
  }
  return w.Size();
}

}  // namespace amount_writing
}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
