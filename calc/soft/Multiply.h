// SPDX-License-Identifier: MIT
#pragma once

// Multiplication: the short path for the calculations' normal operands, and
// the general path for every other case. Both form the exact 128-bit
// product of the significands and round it once.
#include "calc/soft/Convert.h"
#include "calc/soft/Fields.h"
#include "calc/soft/NaN.h"
#include "calc/soft/Round.h"
#include "calc/soft/Wide.h"

namespace steuer::soft {
namespace detail {

// The product of two normalised significands, normalised; `exponent` is
// lowered by one where it had to be shifted.
[[gnu::always_inline]] inline Wide ProductOfSignificands(std::uint64_t a, std::uint64_t b,
                                                         int& exponent) noexcept {
  const Wide product = MultiplyFull(a, b);
  if ((product.high & extended_format::kIntegerBit) != 0) return product;
  --exponent;  // below 2^127: one place left
  return {(product.high << 1) | (product.low >> 63), product.low << 1};
}

[[gnu::noinline]] inline Extended MultiplyAnyOperands(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const bool sign = SignBit(a) != SignBit(b);
  if (IsInf(a) || IsInf(b)) return IsZero(a) || IsZero(b) ? Indefinite() : Infinity(sign);
  if (IsZero(a) || IsZero(b)) return Zero(sign);
  const Unpacked x = Unpack(a), y = Unpack(b);
  int exponent = x.exponent + y.exponent + 1;
  const Wide product = ProductOfSignificands(x.significand, y.significand, exponent);
  return RoundAndPack(sign, exponent, product);
}

// The product of two normal operands' significands, normalised, and its
// exponent.
[[gnu::always_inline]] inline Wide ProductOfNormals(Extended a, Extended b, int& exponent) noexcept {
  using namespace extended_format;
  exponent = (BiasedOf(a) - kBias) + (BiasedOf(b) - kBias) + 1;
  return ProductOfSignificands(a.significand, b.significand, exponent);
}

}  // namespace detail

inline Extended Multiply(Extended a, Extended b) noexcept {
  if (!IsNormal(a) || !IsNormal(b)) return detail::MultiplyAnyOperands(a, b);
  int exponent;
  const Wide product = detail::ProductOfNormals(a, b, exponent);
  return RoundAndPack(SignBit(a) != SignBit(b), exponent, product);
}

// NearestUint64(Multiply(a, b)) for a product below 2^63, without packing
// the product and taking it apart again: writing an amount takes one for
// each text.
inline std::uint64_t NearestUint64OfProduct(Extended a, Extended b) noexcept {
  if (!IsNormal(a) || !IsNormal(b)) return NearestUint64(detail::MultiplyAnyOperands(a, b));
  int exponent;
  const Wide product = detail::ProductOfNormals(a, b, exponent);
  if (exponent < extended_format::kMinExponent) return 0;  // a subnormal at most, far below one half
  const std::uint64_t significand = RoundSignificand(product, exponent);
  return detail::NearestUint64Of(exponent, significand);
}

}  // namespace steuer::soft
