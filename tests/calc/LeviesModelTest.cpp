// SPDX-License-Identifier: MIT
// The wage levies against a second implementation of their arithmetic:
// MPFR with a 64-bit significand, rounding to nearest with ties to even,
// reproduces every extended-precision step, and MPFR's rounding to double
// every value that is stored. Generated wages cover the three brackets,
// their edges, negative wages and the double's subnormal range, where the
// order of the share's operations shows in its digits.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "calc/AmountText.h"
#include "calc/ExtendedFormat.h"
#include "calc/Levies.h"

namespace steuer {
namespace {

constexpr AmountFormat kPoint{U'.'};

// An extended-precision working value.
class Value {
 public:
  Value() { mpfr_init2(v_, 64); }
  explicit Value(double d) : Value() { mpfr_set_d(v_, d, MPFR_RNDN); }
  explicit Value(const char* decimal) : Value() { mpfr_set_str(v_, decimal, 10, MPFR_RNDN); }
  Value(const Value&) = delete;
  ~Value() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }
  // Stored: rounded to the nearest double, subnormals included.
  double Stored() const { return mpfr_get_d(v_, MPFR_RNDN); }
  Extended ToExtended() const {
    const std::uint16_t sign = mpfr_signbit(v_) ? extended_format::kSignBit : 0;
    if (mpfr_zero_p(v_)) return Extended::FromBits(0, sign);
    mpz_t z;
    mpz_init(z);
    const long exponent = mpfr_get_z_2exp(z, v_);  // |v| = z * 2^exponent, z of 64 bits
    mpz_abs(z, z);
    std::uint64_t significand = 0;
    mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, z);
    mpz_clear(z);
    const long biased = exponent + 63 + extended_format::kBias;
    return Extended::FromBits(significand, static_cast<std::uint16_t>(sign | biased));
  }

 private:
  mpfr_t v_;
};

struct Expected {
  std::string tax, social, total;
  bool hasShare = false;
  int position = 0;
  std::string share;
};

std::string Text(double stored) { return FormatAmount(Extended::FromDouble(stored), kPoint); }

// The levies of a stored wage, step by step as the calculation is defined.
Expected Model(double wage) {
  static const Value lower("750"), upper("1500"), middleRate("0.1"), topRate("0.15"), socialRate("0.1"),
      percent("100");
  const Value w(wage);
  Value product;
  double tax = 0;
  if (mpfr_greater_p(w.get(), upper.get()) || mpfr_greater_p(w.get(), lower.get())) {
    const Value& rate = mpfr_greater_p(w.get(), upper.get()) ? topRate : middleRate;
    mpfr_mul(product.get(), w.get(), rate.get(), MPFR_RNDN);
    tax = product.Stored();
  }
  Expected e;
  e.tax = mpfr_greater_p(w.get(), lower.get()) ? Text(tax) : "keine Steuern";
  const Value t(tax);
  Value afterTax, socialProduct, sum;
  mpfr_sub(afterTax.get(), w.get(), t.get(), MPFR_RNDN);
  mpfr_mul(socialProduct.get(), afterTax.get(), socialRate.get(), MPFR_RNDN);
  const double social = socialProduct.Stored();
  const Value s(social);
  mpfr_add(sum.get(), t.get(), s.get(), MPFR_RNDN);
  const double total = sum.Stored();
  e.social = Text(social);
  e.total = Text(total);
  if (wage == 0) return e;
  e.hasShare = true;
  const Value tot(total);
  Value quotient, share, position;
  mpfr_div(quotient.get(), tot.get(), w.get(), MPFR_RNDN);  // total / wage, not stored
  mpfr_mul(share.get(), quotient.get(), percent.get(), MPFR_RNDN);
  mpfr_rint(position.get(), share.get(), MPFR_RNDN);
  e.position = static_cast<int>(mpfr_get_si(position.get(), MPFR_RNDN));
  e.share = FormatAmount(share.ToExtended(), kPoint) + "% des Lohnes sind Abgaben";
  return e;
}

std::string WageText(double wage) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", wage);
  return text;
}

void ExpectMatchesModel(const std::string& wageText) {
  const double wage = ParseAmount(wageText, kPoint).ToDouble();
  const Expected e = Model(wage);
  const WageLevies r = CalcWageLevies(wageText, kPoint);
  ASSERT_EQ(e.tax, r.TaxText.View()) << wageText;
  ASSERT_EQ(e.social, r.SocialText.View()) << wageText;
  ASSERT_EQ(e.total, r.TotalText.View()) << wageText;
  ASSERT_EQ(e.hasShare, r.HasShare) << wageText;
  if (!e.hasShare) return;
  ASSERT_EQ(e.position, r.SharePosition) << wageText;
  ASSERT_EQ(e.share, r.ShareText.View()) << wageText;
}

TEST(LeviesModel, ChosenWages) {
  for (const char* wage :
       {"750", "751", "1500", "1500.01", "1502", "1503", "2000", "-100", "0", "-0", "1e16", "3e-323",
        "5e-324", "1.08182e-318", "2.2250738585072014e-308", "1.7976931348623157e308"})
    ExpectMatchesModel(wage);
}

// Wages drawn at random from every region: the brackets, a few steps of a
// double either side of their limits, negative wages, every magnitude of
// the double's range, and subnormals.
TEST(LeviesModel, GeneratedWages) {
  std::mt19937_64 random(20261216);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto steps = [&](double from, int most) {
    const int n = std::uniform_int_distribution<int>(-most, most)(random);
    double w = from;
    for (int i = 0; i < std::abs(n); ++i) w = std::nextafter(w, n < 0 ? 0.0 : INFINITY);
    return w;
  };
  // Subnormals of every size alike: where they are small, the rounded
  // contributions drift furthest from the rates.
  const auto subnormal = [&] {
    const std::uint64_t bits = random() >> (12 + random() % 52);
    double w;
    std::memcpy(&w, &bits, sizeof w);
    return w;
  };
  const auto bitPattern = [&](std::uint64_t exponentBits) {
    const std::uint64_t bits = (exponentBits << 52) | (random() & ((1ULL << 52) - 1));
    double w;
    std::memcpy(&w, &bits, sizeof w);
    return w;
  };
  const std::function<double()> regions[] = {
      [&] { return uniform(0, 750); },
      [&] { return uniform(750, 1500); },
      [&] { return uniform(1500, 1e7); },
      [&] { return steps(750, 64); },
      [&] { return steps(1500, 64); },
      [&] { return std::round(uniform(0, 200'000)) / 100; },  // whole cents
      [&] { return bitPattern(1 + random() % 2046); },        // any normal magnitude
      subnormal,
      subnormal,
      [&] { return -uniform(0, 1e6); },
  };
  for (int i = 0; i < 400'000; ++i) {
    ExpectMatchesModel(WageText(regions[i % std::size(regions)]()));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace steuer
