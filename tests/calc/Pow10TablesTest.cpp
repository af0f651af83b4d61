// SPDX-License-Identifier: MIT
// Proves every tabulated power of ten against MPFR: 10^k correctly rounded
// to a 64-bit significand (round to nearest, ties to even) must be the entry.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstring>

#include "calc/Pow10.h"

namespace steuer {
namespace {

long double NearestExtendedPow10(unsigned long exponent) {
  mpfr_t x;
  mpfr_init2(x, 64);
  mpfr_ui_pow_ui(x, 10, exponent, MPFR_RNDN);
  const long double result = mpfr_get_ld(x, MPFR_RNDN);  // exact: x has 64 bits
  mpfr_clear(x);
  return result;
}

void ExpectTable(const long double* table, int size, unsigned long step) {
  for (int i = 0; i < size; ++i) {
    const long double expected = NearestExtendedPow10(step * i);
    EXPECT_EQ(0, std::memcmp(&expected, &table[i], 10)) << "10^" << step * i;
  }
}

TEST(Pow10Tables, EveryEntryIsTheNearestExtendedValue) {
  const Pow10Tables t = GetPow10Tables();
  ExpectTable(t.small, 32, 1);
  ExpectTable(t.medium, 16, 32);
  ExpectTable(t.large, 10, 512);
}

TEST(Pow10Tables, SmallPowersUpTo27AreExact) {
  const Pow10Tables t = GetPow10Tables();
  mpfr_t exact, entry;
  mpfr_inits2(200, exact, entry, static_cast<mpfr_ptr>(nullptr));
  for (unsigned long k = 0; k < 32; ++k) {
    mpfr_ui_pow_ui(exact, 10, k, MPFR_RNDN);  // exact at 200 bits
    mpfr_set_ld(entry, t.small[k], MPFR_RNDN);
    EXPECT_EQ(k <= 27, mpfr_equal_p(exact, entry) != 0) << "10^" << k;
  }
  mpfr_clears(exact, entry, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace
}  // namespace steuer
