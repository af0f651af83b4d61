// SPDX-License-Identifier: MIT
#include "AmountText.h"

#include <algorithm>
#include <cstdint>

#include "AmountWriting.h"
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

// The digits before and after the separator, accumulated as one integer. Up to 19 digits every step of the
// extended accumulation is exact (the integer stays below 2^64), so those are summed as an integer; further
// digits continue in extended, rounding each step. Once the sum has overflowed to infinity the text is
// rejected whatever follows, so later digits are only counted (and steps on infinity are slow on the x87
// unit). Counts are 64-bit: a text may be longer than 2^31.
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

}  // namespace

namespace within_scope {

Extended ParseAmountOrNaN(std::string_view text, AmountFormat format) noexcept {
  const Extended value = ParseShortOrNaN(text, format.SeparatorUtf8());
  return IsNaN(value) ? ParseOrNaN(text, format.SeparatorUtf8()) : value;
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
  return amount_writing::Format(value, out, format);
}

std::string FormatAmount(Extended value, AmountFormat format) {
  char buffer[kAmountTextBufferBytes];
  return std::string(buffer, FormatAmountTo(value, buffer, format));
}

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
