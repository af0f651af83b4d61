// SPDX-License-Identifier: MIT
#pragma once

// The extended number type in portable integer arithmetic: the same bits
// as the x87 unit on every CPU.
#include <cstdint>

#include "ExtendedFormat.h"
#include "calc/SoftExtended.h"

namespace steuer {

class PortableExtended {
 public:
  // Integer arithmetic has no state to set up.
  struct Scope {
    Scope() noexcept {}  // user-provided: an unused scope is no warning
  };

  static void ResetEnvironment() noexcept {}

  constexpr PortableExtended() = default;

  static constexpr PortableExtended FromBits(std::uint64_t significand, std::uint16_t signExponent) {
    return PortableExtended(soft::Extended{significand, signExponent});
  }
  static PortableExtended FromUint64(std::uint64_t value) {
    return PortableExtended(soft::FromUint64(value));
  }
  static PortableExtended FromDouble(double value) { return PortableExtended(soft::FromDouble(value)); }
  static constexpr PortableExtended Infinity() {
    return FromBits(extended_format::kIntegerBit, extended_format::kMaxBiased);
  }
  // The x87 unit's default quiet NaN: the integer bit and the highest fraction bit.
  static constexpr PortableExtended NaN() {
    return FromBits(extended_format::kIntegerBit | extended_format::kIntegerBit >> 1,
                    extended_format::kMaxBiased);
  }

  [[gnu::always_inline]] double ToDouble() const { return soft::ToDouble(value_); }
  std::uint64_t ToUint64() const { return soft::ToUint64(value_); }
  // The integer nearest to a value within 0 .. 2^63 - 1, ties to even.
  std::uint64_t NearestUint64() const { return soft::NearestUint64(value_); }
  std::uint64_t Significand() const { return value_.significand; }
  std::uint16_t SignExponent() const { return value_.signExponent; }

  friend PortableExtended operator+(PortableExtended a, PortableExtended b) {
    return {soft::Add(a.value_, b.value_)};
  }
  friend PortableExtended operator-(PortableExtended a, PortableExtended b) {
    return {soft::Subtract(a.value_, b.value_)};
  }
  friend PortableExtended operator*(PortableExtended a, PortableExtended b) {
    return {soft::Multiply(a.value_, b.value_)};
  }
  // (a * b).NearestUint64(), for a product below 2^63.
  friend std::uint64_t NearestUint64OfProduct(PortableExtended a, PortableExtended b) {
    return soft::NearestUint64OfProduct(a.value_, b.value_);
  }
  friend PortableExtended operator/(PortableExtended a, PortableExtended b) {
    return {soft::Divide(a.value_, b.value_)};
  }
  friend PortableExtended operator-(PortableExtended a) { return {soft::Negate(a.value_)}; }
  friend bool operator==(PortableExtended a, PortableExtended b) { return soft::Equal(a.value_, b.value_); }
  friend bool operator<(PortableExtended a, PortableExtended b) { return soft::Less(a.value_, b.value_); }
  friend bool operator>(PortableExtended a, PortableExtended b) { return soft::Less(b.value_, a.value_); }

  friend PortableExtended RoundToInteger(PortableExtended x) { return {soft::RoundToInteger(x.value_)}; }
  // The double nearest to x, infinity beyond the double's range.
  friend PortableExtended RoundToDouble(PortableExtended x) { return {soft::RoundToDouble(x.value_)}; }
  friend PortableExtended Abs(PortableExtended x) { return {soft::Abs(x.value_)}; }
  friend bool SignBit(PortableExtended x) { return soft::SignBit(x.value_); }
  friend bool IsInf(PortableExtended x) { return soft::IsInf(x.value_); }
  friend bool IsNaN(PortableExtended x) { return soft::IsNaN(x.value_); }
  friend void CompleteBefore(PortableExtended&) {}

 private:
  constexpr PortableExtended(soft::Extended value) : value_(value) {}

  soft::Extended value_;
};

}  // namespace steuer
