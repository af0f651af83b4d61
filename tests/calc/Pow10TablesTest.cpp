// SPDX-License-Identifier: MIT
// Proves every tabulated power of ten against MPFR: 10^k correctly rounded
// to a 64-bit significand (round to nearest, ties to even) must be the entry.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>

#include "calc/ExtendedFormat.h"
#include "calc/Pow10.h"

namespace steuer {
namespace {

struct Bits {
  std::uint64_t significand;
  std::uint16_t signExponent;
  bool operator==(const Bits&) const = default;
};

// 10^k at 64 bits as the extended format stores it.
Bits NearestExtendedPow10(unsigned long k) {
  mpfr_t x;
  mpfr_init2(x, 64);
  mpfr_ui_pow_ui(x, 10, k, MPFR_RNDN);
  mpz_t z;
  mpz_init(z);
  const long exponent = mpfr_get_z_2exp(z, x);  // x = z * 2^exponent, z of 64 bits
  std::uint64_t significand = 0;
  mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, z);
  mpz_clear(z);
  mpfr_clear(x);
  return {significand, static_cast<std::uint16_t>(exponent + 63 + extended_format::kBias)};
}

void ExpectTable(std::span<const Extended> table, unsigned long step) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Bits entry{table[i].Significand(), table[i].SignExponent()};
    EXPECT_TRUE(NearestExtendedPow10(step * i) == entry) << "10^" << step * i;
  }
}

TEST(Pow10Tables, EveryEntryIsTheNearestExtendedValue) {
  const Pow10Tables t = GetPow10Tables();
  ExpectTable(t.small, 1);
  ExpectTable(t.medium, t.small.size());
  ExpectTable(t.large, t.small.size() * t.medium.size());
}

TEST(Pow10Tables, SmallPowersUpTo27AreExact) {
  const Pow10Tables t = GetPow10Tables();
  mpz_t power, entry;
  mpz_inits(power, entry, nullptr);
  for (unsigned long k = 0; k < t.small.size(); ++k) {
    // entry = significand * 2^exponent, compared with 10^k scaled alike.
    const std::uint64_t significand = t.small[k].Significand();
    mpz_import(entry, 1, -1, sizeof significand, 0, 0, &significand);
    mpz_ui_pow_ui(power, 10, k);
    const long exponent = static_cast<long>(t.small[k].SignExponent()) - extended_format::kBias - 63;
    if (exponent >= 0)
      mpz_mul_2exp(entry, entry, static_cast<mp_bitcnt_t>(exponent));
    else
      mpz_mul_2exp(power, power, static_cast<mp_bitcnt_t>(-exponent));
    EXPECT_EQ(k <= 27, mpz_cmp(power, entry) == 0) << "10^" << k;
  }
  mpz_clears(power, entry, nullptr);
}

}  // namespace
}  // namespace steuer
