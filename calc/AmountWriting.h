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

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {
namespace amount_writing {

// The power of two of a non-zero value's leading bit, whatever its sign.
inline int BinaryExponent(Extended m) {
  using namespace extended_format;
  const int biased = m.SignExponent() & kMaxBiased;
  return (biased == 0 ? kMinExponent : biased - kBias) - std::countl_zero(m.Significand());
}

inline constexpr std::uint64_t kPow10_15 = 1'000'000'000'000'000ULL;
inline constexpr std::uint64_t kPow10_17 = 100'000'000'000'000'000ULL;
inline constexpr std::uint64_t kPow10_18 = 1'000'000'000'000'000'000ULL;

// Step 2 and 3 of formatting: the magnitude as at most 15 significant
// digits (trailing zeros dropped) with 0.d1d2... x 10^E.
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

// Eight digit characters with each '0' as a zero byte.
inline std::uint64_t NonZeroDigits(std::uint64_t eightDigits) { return eightDigits ^ 0x3030303030303030ULL; }

// How many characters end the sixteen of `first` and `last` in '0's, where
// `first` holds a digit other than '0'. Without a branch on the digits,
// which would mispredict for amounts with and without a fraction alike.
inline int TrailingZeroCharacters(std::uint64_t first, std::uint64_t last) {
  const std::uint64_t lastDigits = NonZeroDigits(last);
  const std::uint64_t lastAllZeros = lastDigits == 0 ? 1 : 0;
  const std::uint64_t useFirst = 0 - lastAllZeros;  // a mask: compilers branch on a plain choice here
  const std::uint64_t word = (lastDigits & ~useFirst) | (NonZeroDigits(first) & useFirst);
  const int before = 8 * static_cast<int>(lastAllZeros);
  // `word` is never zero; the bit set at its far end tells the compiler so
  // without changing the count.
  // Little-endian: the last character is the most significant byte.
  if constexpr (std::endian::native == std::endian::little) return before + std::countl_zero(word | 1) / 8;
  return before + std::countr_zero(word | std::uint64_t{1} << 63) / 8;
}

// The digits of |m|.
[[gnu::always_inline]] inline Digits DecimalDigits(Extended m) {
  int exponent = ((BinaryExponent(m) * 19728) >> 16) + 1;  // floor(b * log10(2)) + 1
  m = Abs(m);
  // A whole number below 2 * 10^18 < 2^63.
  std::uint64_t eighteen = ScaleByPow10(m, 18 - exponent).NearestUint64();
  // Just below some powers of ten (such as 2^-877 .. 1e-264) the estimate
  // of E is one too high and only 17 digits come out; estimate again lower.
  if (eighteen < kPow10_17) eighteen = ScaleByPow10(m, 18 - --exponent).NearestUint64();
  // One digit too many (a whole power of ten, say): the extended quotient
  // eighteen / 10, below 2^58, keeps six bits below the point, so it rounds
  // to the integer nearest the exact tenth, ties to even: the same as here
  // in integers. Computed either way and chosen by arithmetic, as round
  // amounts and others alternate.
  const std::uint64_t tenth = eighteen / 10, rest = eighteen % 10;
  const std::uint64_t tenthRounded = tenth + ((rest > 5) | ((rest == 5) & (tenth & 1)));
  const std::uint64_t tooLong = eighteen >= kPow10_18 ? 1 : 0, keepTenth = 0 - tooLong;
  eighteen = (tenthRounded & keepTenth) | (eighteen & ~keepTenth);
  exponent += static_cast<int>(tooLong);
  std::uint64_t fifteen = eighteen / 1000 + ((eighteen / 100) % 10 >= 5 ? 1 : 0);
  if (fifteen == kPow10_15) {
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
  d.count = 15 - TrailingZeroCharacters(first, last);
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
  // The separator and the first `count` of 16 readable characters at
  // `from` if count > 0, else nothing: written either way and kept or not
  // without a branch, which would mispredict for amounts with and without
  // a fraction alike.
  void PutFractionIfAny(std::string_view separator, const char* from, int count) {
    std::memcpy(text_ + size_, separator.data(), 4);
    std::memcpy(text_ + size_ + separator.size(), from, 16);
    size_ += count > 0 ? separator.size() + static_cast<std::size_t>(count) : 0;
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
  } else {
    // The integer part is the first e of the fifteen digits, its trailing
    // zeros among them; then the fraction, if there is one.
    w.PutFirst(d.From(0), e);
    w.PutFractionIfAny(sep, d.From(e), count - e);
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
