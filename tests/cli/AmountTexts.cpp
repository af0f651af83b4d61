// SPDX-License-Identifier: MIT
// Writes COUNT amount texts, one per line, with SEPARATOR as the decimal
// separator: typical wages, long mantissas, exponents at the ends of the
// double and extended ranges, subnormals, ties at the 16th digit and bad
// texts. The same seed gives the same file on every machine.
// Usage: amount_texts SEPARATOR COUNT [SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

class Generator {
 public:
  Generator(std::string separator, std::uint64_t seed) : separator_(std::move(separator)), random_(seed) {}

  std::string Next() {
    switch (Below(8)) {
      case 0:
      case 1:
        return Typical();
      case 2:
        return LongMantissa();
      case 3:
        return AtRangeEnd();
      case 4:
        return Subnormal();
      case 5:
        return TieAtDigit16();
      case 6:
        return Bad();
      default:
        return Any();
    }
  }

 private:
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  std::string Digits(int count, bool leadingNonZero = true) {
    std::string d;
    for (int i = 0; i < count; ++i)
      d += static_cast<char>('0' + (i == 0 && leadingNonZero ? 1 + Below(9) : Below(10)));
    return d;
  }
  std::string Sign() { return Below(4) == 0 ? "-" : ""; }
  static std::string Exponent(int e) {
    std::string text = "E";
    text += std::to_string(e);
    return text;
  }

  // Wages and prices with 0 to 2 decimals.
  std::string Typical() {
    std::string t = std::to_string(Below(8000));
    if (Below(3) != 0) t += separator_ + Digits(1 + static_cast<int>(Below(2)), false);
    return t;
  }
  // 17 to 40 significant digits: the accumulation rounds at every step.
  std::string LongMantissa() {
    const int count = 17 + static_cast<int>(Below(24));
    std::string d = Digits(count);
    d.insert(Below(count + 1), separator_);
    return Sign() + d + (Below(2) ? Exponent(static_cast<int>(Below(80)) - 40) : "");
  }
  // Near the largest and smallest doubles and extended values.
  std::string AtRangeEnd() {
    static const int exponents[] = {308,  309,  -307, -308,  -323,  -324, -325,
                                    4931, 4932, 4933, -4950, -4951, -4952};
    return Sign() + Digits(1) + separator_ + Digits(static_cast<int>(Below(19))) +
           Exponent(exponents[Below(std::size(exponents))]);
  }
  // Values that are subnormal as doubles or as extended values.
  std::string Subnormal() {
    const int exponent = Below(2) ? -309 - static_cast<int>(Below(16)) : -4932 - static_cast<int>(Below(19));
    return Sign() + Digits(1 + static_cast<int>(Below(17))) + Exponent(exponent);
  }
  // 16 significant digits ending in 5: a tie for the 15 that are written.
  std::string TieAtDigit16() {
    std::string d = Digits(15) + "5";
    const std::size_t point = Below(17);
    d.insert(point, separator_);
    return Sign() + (point == 0 ? "0" : "") + d;
  }
  std::string Bad() {
    static const char* const shapes[] = {"",
                                         " ",
                                         "abc",
                                         "1"
                                         "\t"
                                         "2",
                                         "--5",
                                         "1E",
                                         "E5",
                                         "1 000",
                                         "0x10",
                                         "inf",
                                         "nan",
                                         "5e--1",
                                         "1E5000",
                                         "12 Kronen"};
    std::string t = shapes[Below(std::size(shapes))];
    if (Below(3) == 0) t = Typical() + separator_ + Typical();  // two separators
    if (Below(5) == 0) t += static_cast<char>(Below(256));      // any byte
    return t;
  }
  // Any mixture of the characters amounts are made of.
  std::string Any() {
    static const std::string alphabet = "0123456789 +-Ee";
    std::string t;
    for (int n = static_cast<int>(Below(12)); n > 0; --n)
      t += Below(8) == 0 ? separator_ : std::string(1, alphabet[Below(alphabet.size())]);
    return t;
  }

  std::string separator_;
  std::mt19937_64 random_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SEPARATOR COUNT [SEED]\n", argv[0]);
    return 2;
  }
  Generator generator(argv[1], argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20261215);
  for (long n = std::strtol(argv[2], nullptr, 10); n > 0; --n) {
    std::string line = generator.Next();
    for (char& c : line)
      if (c == '\n') c = ' ';  // one text per line
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return std::ferror(stdout) ? 1 : 0;
}
