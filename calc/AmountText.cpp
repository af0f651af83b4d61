// SPDX-License-Identifier: MIT
#include "AmountText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "ExtendedFormat.h"
#include "Failures.h"
#include "Pow10.h"

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ == text_.size(); }
  bool Skip(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool Skip(std::string_view s) {
    if (text_.substr(pos_, s.size()) != s) return false;
    pos_ += s.size();
    return true;
  }
  void SkipBlanks() {
    while (Skip(' ')) {
    }
  }
  bool PeekDigit() const { return !AtEnd() && IsDigit(text_[pos_]); }
  int NextDigit() { return text_[pos_++] - '0'; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Steps 3 and 4 of reading: the digits before and after the separator,
// accumulated as one integer. Up to 19 digits every step of the extended
// accumulation is exact (the integer stays below 2^64), so those are summed
// as an integer; further digits continue in extended, rounding each step.
// Once the sum has overflowed to infinity the text is rejected whatever
// follows, so later digits are only counted (and steps on infinity are
// slow on the x87 unit). Counts are 64-bit: a text may be longer than 2^31.
struct Mantissa {
  static constexpr int kExactDigits = 19;

  std::uint64_t exactSum = 0;          // the sum while it has at most 19 significant digits
  std::int64_t significantDigits = 0;  // all of them, counted on past 19
  Extended roundedSum;                 // the sum once it has more than 19
  bool overflowed = false;             // roundedSum is infinite
  std::int64_t fractionDigits = 0;     // digits after the separator

  void Add(int digit) {
    if (significantDigits < kExactDigits) {
      if (exactSum != 0 || digit != 0) ++significantDigits;
      exactSum = exactSum * 10 + static_cast<std::uint64_t>(digit);
    } else if (!overflowed) {
      if (significantDigits++ == kExactDigits) roundedSum = Extended::FromUint64(exactSum);
      roundedSum = roundedSum * kTen;
      roundedSum = roundedSum + Extended::FromUint64(static_cast<std::uint64_t>(digit));
      overflowed = IsInf(roundedSum);
    }
  }
  Extended Value() const {
    return significantDigits <= kExactDigits ? Extended::FromUint64(exactSum) : roundedSum;
  }

  static constexpr Extended kTen = Extended::FromBits(0xA000000000000000, 0x4002);
};

// Adds the digits that follow; returns how many there were.
std::int64_t AccumulateDigits(Reader& in, Mantissa& m) {
  std::int64_t count = 0;
  for (; in.PeekDigit(); ++count) m.Add(in.NextDigit());
  return count;
}

// Exponent digits stop being read once the exponent reaches 500; what is
// left then makes the text invalid.
int ReadExponent(Reader& in) {
  if (!in.Skip('E') && !in.Skip('e')) return 0;
  const bool negative = in.Skip('-');
  if (!negative) in.Skip('+');
  int exponent = 0;
  while (exponent < 500 && in.PeekDigit()) exponent = exponent * 10 + in.NextDigit();
  return negative ? -exponent : exponent;
}

// Most texts are a sign, at most 19 digits, a separator and perhaps a short
// exponent, nothing else. The full reading below makes of them the same
// integer (exact, below 10^19 < 2^64) and, where the scale is below 32
// places, one scaling by one tabulated power of ten: this does the same and
// nothing more. Any other text (blanks, more digits, a larger scale, an
// exponent without digits, a fault) gets NaN and the full reading.
Extended ParseShortOrNaN(std::string_view text, std::string_view separator) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  std::uint64_t sum = 0;  // wraps beyond 19 digits, which are refused below
  std::ptrdiff_t digits = 0;
  // Stops after the 20th digit: the text is then not short, however long.
  const auto accumulate = [&] {
    const char* const start = p;
    const char* const stop = p + std::min(end - p, Mantissa::kExactDigits + 1 - digits);
    for (unsigned digit; p != stop && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
      sum = sum * 10 + digit;
    digits += p - start;
    return p - start;
  };
  accumulate();
  std::ptrdiff_t fractionDigits = 0;
  if (p != end && *p == separator[0] && static_cast<std::size_t>(end - p) >= separator.size() &&
      std::equal(separator.begin() + 1, separator.end(), p + 1)) {
    p += separator.size();
    fractionDigits = accumulate();
  }
  int exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    const bool negativeExponent = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    const char* const start = p;
    for (unsigned digit;
         p != end && p - start < 4 && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
      exponent = exponent * 10 + static_cast<int>(digit);
    if (p == start) return Extended::NaN();
    if (negativeExponent) exponent = -exponent;
  }
  if (p != end || digits == 0 || digits > Mantissa::kExactDigits) return Extended::NaN();
  // As ScaleByPow10 scales by fewer than 32 places: with one table entry.
  const std::ptrdiff_t scale = exponent - fractionDigits;
  if (scale <= -std::ssize(kPow10Small) || scale >= std::ssize(kPow10Small)) return Extended::NaN();
  Extended value = Extended::FromUint64(sum);
  if (scale > 0) value = value * kPow10Small[scale];
  if (scale < 0) value = value / kPow10Small[-scale];
  return negative ? -value : value;
}

// Kept out of line: the short reading, inlined, then passes its value on in a register.
[[gnu::noinline]] Extended ParseOrNaN(std::string_view text, std::string_view separator) {
  Reader in(text);
  in.SkipBlanks();
  const bool negative = in.Skip('-');
  if (!negative) in.Skip('+');
  Mantissa m;
  const bool hasIntegerDigits = AccumulateDigits(in, m) > 0;
  const bool hasSeparator = in.Skip(separator);
  if (hasSeparator) m.fractionDigits = AccumulateDigits(in, m);
  // A separator alone counts as a mantissa (".", "-.E5"): it reads as 0.
  if (!hasIntegerDigits && !hasSeparator) return Extended::NaN();
  const int exponent = ReadExponent(in);
  in.SkipBlanks();
  if (!in.AtEnd()) return Extended::NaN();
  // Masked overflow leaves infinity behind, and infinity survives every
  // later step, so a finite result means no overflow occurred; no step can
  // produce an invalid operation (the factors are finite and non-zero).
  const Extended integer = m.Value();
  if (IsInf(integer)) return Extended::NaN();
  // Beyond +-kPow10OutOfRange the scaling's outcome no longer changes.
  const std::int64_t scale =
      std::clamp<std::int64_t>(exponent - m.fractionDigits, -kPow10OutOfRange, kPow10OutOfRange);
  const Extended value = ScaleByPow10(integer, static_cast<int>(scale));
  if (IsInf(value)) return Extended::NaN();
  return negative ? -value : value;
}

// The power of two of a non-zero value's leading bit, whatever its sign.
int BinaryExponent(Extended m) {
  using namespace extended_format;
  const int biased = m.SignExponent() & kMaxBiased;
  return (biased == 0 ? kMinExponent : biased - kBias) - std::countl_zero(m.Significand());
}

constexpr std::uint64_t kPow10_15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kPow10_17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kPow10_18 = 1'000'000'000'000'000'000ULL;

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
constexpr std::array<char, 200> kDigitPairs = [] {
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
int TrailingZeroCharacters(std::uint64_t eightDigits) {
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
  std::uint64_t eighteen = ScaleByPow10(m, 18 - exponent).NearestUint64();
  // Just below some powers of ten (such as 2^-877 .. 1e-264) the estimate
  // of E is one too high and only 17 digits come out; estimate again lower.
  if (eighteen < kPow10_17) eighteen = ScaleByPow10(m, 18 - --exponent).NearestUint64();
  if (eighteen >= kPow10_18) {
    // The extended quotient eighteen / 10, below 2^58, keeps six bits below
    // the point, so it rounds to the integer nearest the exact tenth, ties
    // to even: the same as here in integers.
    const std::uint64_t tenth = eighteen / 10, rest = eighteen % 10;
    eighteen = tenth + (rest > 5 || (rest == 5 && (tenth & 1) != 0) ? 1 : 0);
    ++exponent;
  }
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

// Inlined into both entry points below, so that the value reaches it in a
// register and not through an 80-bit store and load.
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

}  // namespace

namespace within_scope {

Extended ParseAmountOrNaN(std::string_view text, AmountFormat format) noexcept {
  const Extended value = ParseShortOrNaN(text, format.SeparatorUtf8());
  return IsNaN(value) ? ParseOrNaN(text, format.SeparatorUtf8()) : value;
}

std::size_t FormatAmountTo(Extended value, char* out, AmountFormat format) noexcept {
  return Format(value, out, format);
}

}  // namespace within_scope

Extended ParseAmount(std::string_view text, AmountFormat format) {
  Extended value;
  {
    Extended::Scope scope;
    value = within_scope::ParseAmountOrNaN(text, format);
    CompleteBefore(value);
  }
  if (IsNaN(value)) throw EConvertError(text);
  return value;
}

std::size_t FormatAmountTo(Extended value, char* out, AmountFormat format) noexcept {
  Extended::Scope scope;
  return Format(value, out, format);
}

std::string FormatAmount(Extended value, AmountFormat format) {
  char buffer[kAmountTextBufferBytes];
  return std::string(buffer, FormatAmountTo(value, buffer, format));
}

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
