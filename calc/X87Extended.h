// SPDX-License-Identifier: MIT
#pragma once

// The extended number type on the x87 unit itself: a long double with the
// unit's 80-bit format, computed by its own instructions (fast). Only for
// x86; elsewhere long double is another format.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ExtendedFormat.h"
#include "X87.h"

namespace steuer {

class X87Extended {
 public:
  // The unit's state the calculations need, for as long as the scope lives.
  using Scope = X87Scope;

  // Sets the unit as the calculations expect it, flags cleared: for a
  // program's start and after a failure.
  static void ResetEnvironment() noexcept {
    X87Scope::ClearFlags();
    X87Scope::SetControlWord(X87Scope::kCalcControlWord);
  }

  constexpr X87Extended() = default;
  constexpr explicit X87Extended(long double value) : value_(value) {}

  // Sign in bit 15 of signExponent, exponent biased by 16383, significand
  // with its explicit integer bit.
  static constexpr X87Extended FromBits(std::uint64_t significand, std::uint16_t signExponent) {
    return X87Extended(std::bit_cast<long double>(Layout{significand, signExponent, {}}));
  }
  static X87Extended FromUint64(std::uint64_t value) { return X87Extended(static_cast<long double>(value)); }
  static X87Extended FromDouble(double value) { return X87Extended(value); }
  static constexpr X87Extended Infinity() {
    return X87Extended(std::numeric_limits<long double>::infinity());
  }
  static constexpr X87Extended NaN() { return X87Extended(std::numeric_limits<long double>::quiet_NaN()); }

  double ToDouble() const { return static_cast<double>(value_); }
  // The integer of an integral value within 0 .. 2^63 - 1.
  std::uint64_t ToUint64() const { return NearestUint64(); }
  // The integer nearest to a value within 0 .. 2^63 - 1, ties to even:
  // fistp rounds by the control word, as frndint would.
  std::uint64_t NearestUint64() const {
    std::int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(value_) : "st");
    return static_cast<std::uint64_t>(result);
  }
  std::uint64_t Significand() const { return std::bit_cast<Layout>(value_).significand; }
  std::uint16_t SignExponent() const { return std::bit_cast<Layout>(value_).signExponent; }
  constexpr long double Native() const { return value_; }

  friend X87Extended operator+(X87Extended a, X87Extended b) { return X87Extended(a.value_ + b.value_); }
  friend X87Extended operator-(X87Extended a, X87Extended b) { return X87Extended(a.value_ - b.value_); }
  friend X87Extended operator*(X87Extended a, X87Extended b) { return X87Extended(a.value_ * b.value_); }
  // (a * b).NearestUint64(), for a product below 2^63.
  friend std::uint64_t NearestUint64OfProduct(X87Extended a, X87Extended b) {
    return (a * b).NearestUint64();
  }
  friend X87Extended operator/(X87Extended a, X87Extended b) { return X87Extended(a.value_ / b.value_); }
  friend X87Extended operator-(X87Extended a) { return X87Extended(-a.value_); }
  friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
  friend bool operator<(X87Extended a, X87Extended b) { return a.value_ < b.value_; }
  friend bool operator>(X87Extended a, X87Extended b) { return a.value_ > b.value_; }

  // To an integer, ties to even (frndint under the calculations' state).
  friend X87Extended RoundToInteger(X87Extended x) { return X87Extended(steuer::RoundToInteger(x.value_)); }
  // The double nearest to x, infinity beyond the double's range.
  friend X87Extended RoundToDouble(X87Extended x) { return FromDouble(x.ToDouble()); }
  friend X87Extended Abs(X87Extended x) { return X87Extended(std::fabs(x.value_)); }
  friend bool SignBit(X87Extended x) { return (x.SignExponent() & extended_format::kSignBit) != 0; }
  friend bool IsInf(X87Extended x) { return std::isinf(x.value_); }
  friend bool IsNaN(X87Extended x) { return std::isnan(x.value_); }
  friend void CompleteBefore(X87Extended& x) { steuer::CompleteBefore(x.value_); }

 private:
  struct Layout {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::uint16_t padding[(sizeof(long double) - 10) / 2];
  };
  static_assert(sizeof(Layout) == sizeof(long double));

  long double value_ = 0.0L;
};

}  // namespace steuer
