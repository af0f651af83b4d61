// SPDX-License-Identifier: MIT
#pragma once

// The portable extended value and the reading and making of its fields.
#include <bit>
#include <cstdint>

#include "calc/ExtendedFormat.h"

namespace steuer::soft {

// The sign and exponent take 16 bits. WebAssembly passes these values
// through memory and copies them as two words, and a CPU cannot forward a
// 16-bit store to the 64-bit load of such a copy, but stalls on each (a
// fifth of a wage's levies under node): there they are held in a whole
// word. Natively they travel in registers, where GCC then copies two whole
// words through one SSE register and stalls the other way round.
#ifdef __wasm__
using SignExponentWord = std::uint64_t;
#else
using SignExponentWord = std::uint16_t;
#endif

struct Extended {
  std::uint64_t significand = 0;      // with the explicit integer bit (bit 63)
  SignExponentWord signExponent = 0;  // sign in bit 15, exponent biased by 16383; no bit above

  bool operator==(const Extended&) const = default;  // the same bits
};

inline bool SignBit(Extended v) noexcept { return (v.signExponent & extended_format::kSignBit) != 0; }
inline int BiasedOf(Extended v) noexcept { return v.signExponent & extended_format::kMaxBiased; }
inline Extended Pack(bool sign, int biased, std::uint64_t significand) noexcept {
  return {significand, static_cast<std::uint16_t>((sign ? extended_format::kSignBit : 0) | biased)};
}

inline Extended Zero(bool sign) noexcept { return Pack(sign, 0, 0); }
inline Extended Infinity(bool sign) noexcept {
  return Pack(sign, extended_format::kMaxBiased, extended_format::kIntegerBit);
}
inline Extended Negate(Extended v) noexcept {
  return {v.significand, static_cast<std::uint16_t>(v.signExponent ^ extended_format::kSignBit)};
}
inline Extended Abs(Extended v) noexcept { return Pack(false, BiasedOf(v), v.significand); }

inline bool IsZero(Extended v) noexcept { return BiasedOf(v) == 0 && v.significand == 0; }
inline bool IsNaN(Extended v) noexcept {
  return BiasedOf(v) == extended_format::kMaxBiased && (v.significand << 1) != 0;
}
inline bool IsInf(Extended v) noexcept {
  return BiasedOf(v) == extended_format::kMaxBiased && (v.significand << 1) == 0;
}
// Neither zero, subnormal, unnormal, infinite nor NaN: the calculations'
// own operands, which the operations' short paths take.
inline bool IsNormal(Extended v) noexcept {
  return (v.significand & extended_format::kIntegerBit) != 0 && BiasedOf(v) != 0 &&
         BiasedOf(v) != extended_format::kMaxBiased;
}

// A finite non-zero value as significand * 2^(exponent - 63), the
// significand normalised (bit 63 set), subnormals included.
struct Unpacked {
  bool sign;
  int exponent;
  std::uint64_t significand;
};

inline Unpacked Unpack(Extended v) noexcept {
  return {SignBit(v), extended_format::LeadingBitExponent(v.signExponent, v.significand),
          v.significand << std::countl_zero(v.significand)};
}

// Orders magnitudes of finite values, subnormals and zeros included.
inline bool MagnitudeLess(Extended a, Extended b) noexcept {
  return BiasedOf(a) != BiasedOf(b) ? BiasedOf(a) < BiasedOf(b) : a.significand < b.significand;
}

}  // namespace steuer::soft
