// SPDX-License-Identifier: MIT
#pragma once

// Addition and subtraction: the short path for the calculations' normal
// operands, and the general path for every other case.
#include <algorithm>
#include <utility>

#include "calc/soft/Fields.h"
#include "calc/soft/NaN.h"
#include "calc/soft/Round.h"
#include "calc/soft/Wide.h"

namespace steuer::soft {
namespace detail {

// The sum (or, with `subtract`, the difference) of a significand and
// another aligned below it in 128 bits, whose bit 0 may be a sticky bit,
// rounded at `exponent` with `sign`. Shared by both paths.
[[gnu::always_inline]] inline Extended AddAligned(bool sign, int exponent, std::uint64_t significand,
                                                  Wide other, bool subtract) noexcept {
  using namespace extended_format;
  Wide sum;
  if (!subtract) {
    sum = {significand + other.high, other.low};
    if (sum.high < significand) {  // carried out: one place right, keeping the sticky bit
      sum = {(sum.high >> 1) | kIntegerBit, (sum.low >> 1) | (sum.high << 63) | (sum.low & 1)};
      ++exponent;
    }
  } else {
    sum = {significand - other.high - (other.low != 0 ? 1 : 0), 0 - other.low};
    if (sum.high == 0 && sum.low == 0) return Zero(false);  // exact cancellation is +0
    sum = NormalizeLeft(sum, exponent);
  }
  return RoundAndPack(sign, exponent, sum);
}

// |a| >= |b|, both finite and non-zero: |a| + |b|, or |a| - |b| when
// `subtract`, with a's sign. b's significand is aligned with a's, keeping
// what falls off as the sticky bit.
[[gnu::noinline]] inline Extended AddMagnitudes(Extended a, Extended b, bool subtract) noexcept {
  const Unpacked x = Unpack(a), y = Unpack(b);
  const Wide other = ShiftRightSticky({y.significand, 0}, std::min(x.exponent - y.exponent, 200));
  return AddAligned(x.sign, x.exponent, x.significand, other, subtract);
}

// Zeros, subnormals, infinities, NaNs, operands 64 or more places apart.
[[gnu::noinline]] inline Extended AddAnyOperands(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  if (IsInf(a)) return IsInf(b) && SignBit(a) != SignBit(b) ? Indefinite() : a;
  if (IsInf(b)) return b;
  if (IsZero(a) && IsZero(b)) return Zero(SignBit(a) && SignBit(b));
  if (IsZero(a)) return b;
  if (IsZero(b)) return a;
  if (MagnitudeLess(a, b)) std::swap(a, b);
  return AddMagnitudes(a, b, SignBit(a) != SignBit(b));
}

}  // namespace detail

// Normal operands less than 64 places apart are aligned exactly in 128
// bits; their sum or difference is then rounded once.
inline Extended Add(Extended a, Extended b) noexcept {
  using namespace extended_format;
  if (!IsNormal(a) || !IsNormal(b)) return detail::AddAnyOperands(a, b);
  if (MagnitudeLess(a, b)) std::swap(a, b);
  const int shift = BiasedOf(a) - BiasedOf(b);
  if (shift >= 64) return detail::AddMagnitudes(a, b, SignBit(a) != SignBit(b));
  // Exact in 128 bits: no bit falls off.
  const Wide other = {b.significand >> shift, shift == 0 ? 0 : b.significand << (64 - shift)};
  return detail::AddAligned(SignBit(a), BiasedOf(a) - kBias, a.significand, other, SignBit(a) != SignBit(b));
}

inline Extended Subtract(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);  // before b's sign changes
  return Add(a, Negate(b));
}

}  // namespace steuer::soft
