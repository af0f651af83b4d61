// SPDX-License-Identifier: MIT
#include "AmountText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Failures.h"
#include "Pow10.h"
#include "X87.h"

namespace steuer {
namespace {

struct Utf8Char {
  char bytes[4];
  std::size_t size;
  std::string_view View() const { return {bytes, size}; }
};

Utf8Char EncodeUtf8(char32_t c) {
  Utf8Char u{};
  if (c < 0x80) {
    u.bytes[0] = static_cast<char>(c);
    u.size = 1;
  } else if (c < 0x800) {
    u.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    u.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    u.size = 2;
  } else if (c < 0x10000) {
    u.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    u.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    u.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    u.size = 3;
  } else {
    u.bytes[0] = static_cast<char>(0xF0 | (c >> 18));
    u.bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    u.bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    u.bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
    u.size = 4;
  }
  return u;
}

char32_t g_separator = U'.';
Utf8Char g_separator_utf8 = EncodeUtf8(U'.');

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
  std::uint64_t leading = 0;
  std::int64_t leadingDigits = 0;
  long double value = 0.0L;
  std::int64_t fraction_digits = 0;
  bool consumed = false;
  bool overflowed = false;

  void Add(int digit) {
    if (leadingDigits < 19) {
      if (leading != 0 || digit != 0) ++leadingDigits;
      leading = leading * 10 + static_cast<std::uint64_t>(digit);
    } else if (!overflowed) {
      if (leadingDigits++ == 19) value = static_cast<long double>(leading);
      value = value * 10.0L;
      value = value + static_cast<long double>(digit);
      overflowed = value == std::numeric_limits<long double>::infinity();
    }
  }
  long double Value() const { return leadingDigits <= 19 ? static_cast<long double>(leading) : value; }
};

void AccumulateDigits(Reader& in, Mantissa& m, bool fraction) {
  while (in.PeekDigit()) {
    m.Add(in.NextDigit());
    if (fraction) ++m.fraction_digits;
    m.consumed = true;
  }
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

bool TryParse(std::string_view text, long double& result) {
  Reader in(text);
  in.SkipBlanks();
  const bool negative = in.Skip('-');
  if (!negative) in.Skip('+');
  Mantissa m;
  AccumulateDigits(in, m, false);
  if (in.Skip(g_separator_utf8.View())) {
    m.consumed = true;
    AccumulateDigits(in, m, true);
  }
  if (!m.consumed) return false;
  const int exponent = ReadExponent(in);
  in.SkipBlanks();
  if (!in.AtEnd()) return false;
  // Masked overflow leaves infinity behind, and infinity survives every
  // later step, so a finite result means no overflow occurred; no step can
  // produce an invalid operation (the factors are finite and non-zero).
  const long double integer = m.Value();
  if (std::isinf(integer)) return false;
  // Beyond +-kPow10OutOfRange the scaling's outcome no longer changes.
  const std::int64_t scale =
      std::clamp<std::int64_t>(exponent - m.fraction_digits, -kPow10OutOfRange, kPow10OutOfRange);
  long double value = ScaleByPow10(integer, static_cast<int>(scale));
  if (std::isinf(value)) return false;
  result = negative ? -value : value;
  return true;
}

int BinaryExponent(long double m) {
  std::uint64_t significand;
  std::uint16_t biased;
  std::memcpy(&significand, &m, sizeof significand);
  std::memcpy(&biased, reinterpret_cast<const char*>(&m) + 8, sizeof biased);
  biased &= 0x7FFF;
  if (biased != 0) return biased - 16383;
  return (63 - __builtin_clzll(significand)) - 16445;  // subnormal
}

constexpr std::uint64_t kPow10_15 = 1'000'000'000'000'000ULL;
constexpr long double kPow10_17 = 1e17L;
constexpr long double kPow10_18 = 1e18L;

std::uint64_t ToUint64(long double integral) {
  std::uint64_t result;
  // Exact: the value is a whole number below 2^63.
  asm("fistpll %0" : "=m"(result) : "t"(integral) : "st");
  return result;
}

// Step 2 and 3 of formatting: the magnitude as at most 15 significant
// digits (trailing zeros dropped) with 0.d1d2... x 10^E.
struct Digits {
  char text[15];
  int count;
  int exponent;
};

Digits DecimalDigits(long double m) {
  int exponent = ((BinaryExponent(m) * 19728) >> 16) + 1;  // floor(b * log10(2)) + 1
  long double scaled = RoundToInteger(ScaleByPow10(m, 18 - exponent));
  // Just below some powers of ten (such as 2^-877 .. 1e-264) the estimate
  // of E is one too high and only 17 digits come out; estimate again lower.
  if (scaled < kPow10_17) scaled = RoundToInteger(ScaleByPow10(m, 18 - --exponent));
  if (scaled >= kPow10_18) {
    scaled = RoundToInteger(scaled / 10.0L);
    ++exponent;
  }
  std::uint64_t eighteen = ToUint64(scaled);
  std::uint64_t fifteen = eighteen / 1000;
  if ((eighteen / 100) % 10 >= 5 && ++fifteen == kPow10_15) {
    fifteen = kPow10_15 / 10;
    ++exponent;
  }
  Digits d{};
  d.exponent = exponent;
  for (int i = 14; i >= 0; --i, fifteen /= 10) d.text[i] = static_cast<char>('0' + fifteen % 10);
  d.count = 15;
  while (d.count > 1 && d.text[d.count - 1] == '0') --d.count;
  return d;
}

class Writer {
 public:
  explicit Writer(char* out) : out_(out) {}
  void Put(char c) { out_[size_++] = c; }
  void Put(std::string_view s) {
    std::memcpy(out_ + size_, s.data(), s.size());
    size_ += s.size();
  }
  void PutRepeated(char c, int count) {
    for (int i = 0; i < count; ++i) Put(c);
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
  char* out_;
  std::size_t size_ = 0;
};

void WriteDigits(Writer& w, const Digits& d) {
  const std::string_view digits(d.text, d.count);
  const std::string_view sep = g_separator_utf8.View();
  const int e = d.exponent;
  if (e > 15 || e < -3) {
    w.Put(digits[0]);
    if (digits.size() > 1) {
      w.Put(sep);
      w.Put(digits.substr(1));
    }
    w.Put('E');
    if (e - 1 < 0) w.Put('-');
    w.PutNumber(e - 1 < 0 ? 1 - e : e - 1);
  } else if (e <= 0) {
    w.Put('0');
    w.Put(sep);
    w.PutRepeated('0', -e);
    w.Put(digits);
  } else if (static_cast<int>(digits.size()) <= e) {
    w.Put(digits);
    w.PutRepeated('0', e - static_cast<int>(digits.size()));
  } else {
    w.Put(digits.substr(0, e));
    w.Put(sep);
    w.Put(digits.substr(e));
  }
}

}  // namespace

void SetDecimalSeparator(char32_t separator) {
  g_separator = separator;
  g_separator_utf8 = EncodeUtf8(separator);
}

char32_t DecimalSeparator() noexcept { return g_separator; }

long double ParseAmount(std::string_view text) {
  long double value = 0.0L;
  bool ok;
  {
    X87Scope scope;
    ok = TryParse(text, value);
    CompleteBefore(value);
  }
  if (!ok) throw EConvertError(text);
  return value;
}

std::size_t FormatAmountTo(long double value, char* out) noexcept {
  Writer w(out);
  if (value == 0.0L) {
    w.Put('0');
    return w.Size();
  }
  X87Scope scope;
  if (std::signbit(value)) w.Put('-');
  WriteDigits(w, DecimalDigits(std::fabs(value)));
  return w.Size();
}

std::string FormatAmount(long double value) {
  char buffer[kMaxAmountTextBytes];
  return std::string(buffer, FormatAmountTo(value, buffer));
}

}  // namespace steuer
