// SPDX-License-Identifier: MIT
#include "SoftExtended.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "ExtendedFormat.h"

namespace steuer::soft {
namespace {

using namespace extended_format;
// Highest fraction bit, just below the integer bit: set in a quiet NaN, clear in a signalling one.
constexpr std::uint64_t kQuietBit = 1ULL << 62;
using detail::kHalf;

using detail::BiasedOf;
bool SignOf(Extended v) { return (v.signExponent & kSignBit) != 0; }
// `biased` must lie within 0 .. kMaxBiased: it is ORed in beside the sign, so a larger or negative
// value would spill into bit 15.
Extended Make(bool sign, int biased, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>((sign ? kSignBit : 0) | biased)};
}
Extended Zero(bool sign) { return Make(sign, 0, 0); }
Extended Infinity(bool sign) { return Make(sign, kMaxBiased, kIntegerBit); }
// What the unit answers to an invalid operation such as inf - inf.
Extended Indefinite() { return Make(true, kMaxBiased, kIntegerBit | kQuietBit); }
bool IsZero(Extended v) { return BiasedOf(v) == 0 && v.significand == 0; }
bool IsSignalling(Extended v) { return IsNaN(v) && (v.significand & kQuietBit) == 0; }
Extended Quieted(Extended v) { return {v.significand | kQuietBit, v.signExponent}; }

// The NaN an operation with a NaN operand gives: a quiet NaN operand before
// a signalling one, else the larger significand, quieted.
Extended PropagateNaN(Extended a, Extended b) {
  if (!IsNaN(b)) return Quieted(a);
  if (!IsNaN(a)) return Quieted(b);
  // The quiet operand is returned as it is, since its quiet bit is already set.
  if (IsSignalling(a) != IsSignalling(b)) return IsSignalling(a) ? b : a;
  const std::uint64_t sa = a.significand | kQuietBit, sb = b.significand | kQuietBit;
  if (sa != sb) return Quieted(sa > sb ? a : b);
  return Quieted(SignOf(a) ? b : a);  // equal significands: the positive one
}

// A finite non-zero value: significand * 2^(exponent - 63), significand
// normalised (bit 63 set), subnormals included.
struct Unpacked {
  bool sign;
  int exponent;
  std::uint64_t significand;
};

// The value must not be zero: countl_zero would give 64, and shifting a 64-bit integer by 64 is
// undefined. The callers answer zeros, infinities and NaNs first. The smallest subnormal
// (significand 1) becomes exponent -16382 - 63 = -16445 with significand 2^63, so exponents below
// kMinExponent are normal here.
Unpacked Unpack(Extended v) {
  const int biased = BiasedOf(v);
  const int shift = std::countl_zero(v.significand);
  return {SignOf(v), (biased == 0 ? kMinExponent : biased - kBias) - shift, v.significand << shift};
}

using detail::Wide;

// Shifts right by `count`; reports whether any 1 bit fell off the end.
Wide ShiftRight(Wide w, int count, bool& lost) {
  // A case of its own, because the next branch would shift by 64 - 0 = 64, which is undefined; the
  // test for count > 64 further down avoids the same.
  if (count == 0) {
    lost = false;
  } else if (count < 64) {
    lost = (w.low << (64 - count)) != 0;
    w = {w.high >> count, (w.high << (64 - count)) | (w.low >> count)};
  } else if (count < 128) {
    lost = w.low != 0 || (count > 64 && (w.high << (128 - count)) != 0);
    w = {0, count == 64 ? w.high : w.high >> (count - 64)};
  } else {
    lost = w.high != 0 || w.low != 0;
    w = {0, 0};
  }
  return w;
}

// Rounds (high + low / 2^64) * 2^(exponent - 63), high normalised, to the
// format: to nearest, ties to even, gradual underflow, overflow to infinity.
Extended RoundAndPack(bool sign, int exponent, Wide w) {
  if (exponent < kMinExponent) {
    bool lost;
    // From 128 places on every bit is gone, so capping the count at 200 changes no result.
    w = ShiftRight(w, std::min(kMinExponent - exponent, 200), lost);
    w.low |= lost ? 1 : 0;  // below every rounding boundary, so only its presence counts
    exponent = kMinExponent;
  }
  std::uint64_t significand = w.high;
  int biased = exponent + kBias;
  if (!detail::RoundNormal(significand, biased, w.low)) return Infinity(sign);
  // A subnormal arrives with biased == 1 and its integer bit clear, and is stored with exponent
  // field 0. If rounding carried into bit 63, it has become the smallest normal value and keeps
  // the 1.
  return Make(sign, (significand & kIntegerBit) != 0 ? biased : 0, significand);
}

// Orders magnitudes of finite values (subnormals and zeros included).
bool MagnitudeLess(Extended a, Extended b) {
  if (BiasedOf(a) != BiasedOf(b)) return BiasedOf(a) < BiasedOf(b);
  return a.significand < b.significand;
}

// Needs finite non-zero operands with |a| >= |b|: the exponent gap is then not negative, the
// difference cannot drop below zero, and the result takes a's sign. AddAnyOperands swaps them to
// ensure this.
Extended AddMagnitudes(Extended a, Extended b, bool subtract) {
  const bool sign = SignOf(a);
  const Unpacked x = Unpack(a), y = Unpack(b);
  bool lost;
  const Wide other = ShiftRight({y.significand, 0}, std::min(x.exponent - y.exponent, 200), lost);
  int exponent = x.exponent;
  Wide sum;
  if (!subtract) {
    sum.low = other.low;
    sum.high = x.significand + other.high;
    // Unsigned addition wraps, so a sum smaller than one of its terms means a carry out of bit 63.
    // The carry returns as the new integer bit, and the bit pushed out of the low word is
    // remembered in `lost`.
    if (sum.high < x.significand) {  // carried out: one bit more
      lost |= (sum.low & 1) != 0;
      sum = {(sum.high >> 1) | kIntegerBit, (sum.low >> 1) | (sum.high << 63)};
      ++exponent;
    }
  } else {
    // The part below 2^-128 that was shifted out is subtracted as a borrow;
    // what it leaves is marked in the lowest bit.
    const std::uint64_t low = 0 - other.low - (lost ? 1 : 0);
    const std::uint64_t borrow = (other.low != 0 || lost) ? 1 : 0;
    sum = {x.significand - other.high - borrow, low};
    if (sum.high == 0 && sum.low == 0) return Zero(false);  // exact cancellation is +0
    // Cancellation can empty the whole high word. For 1 - (1 - 2^-64) the high word is 0 and the
    // low word 2^63, so shift is 64 and the exponent falls from 0 to -64.
    const int shift = sum.high != 0 ? std::countl_zero(sum.high) : 64 + std::countl_zero(sum.low);
    if (shift >= 64) {
      sum = {sum.low << (shift - 64), 0};
    } else if (shift > 0) {
      sum = {(sum.high << shift) | (sum.low >> (64 - shift)), sum.low << shift};
    }
    exponent -= shift;
  }
  // Shifting y loses bits only when the exponents differ by more than 64. A subtraction then
  // cancels at most one leading bit, so this marker stays far below the rounding position.
  sum.low |= lost ? 1 : 0;
  return RoundAndPack(sign, exponent, sum);
}

}  // namespace

// Exact, as 64 bits fit the significand. 750 has 54 leading zeros: the exponent is 63 - 54 = 9,
// biased 0x4008, and the significand 0xBB80000000000000.
Extended FromUint64(std::uint64_t value) noexcept {
  if (value == 0) return Zero(false);
  const int shift = std::countl_zero(value);
  return Make(false, 63 - shift + kBias, value << shift);
}

Extended FromDouble(double value) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool sign = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
  if (biased == 0x7FF)
    return fraction == 0 ? Infinity(sign)
                         : Make(sign, kMaxBiased, kIntegerBit | kQuietBit | (fraction << 11));
  if (biased == 0) {
    if (fraction == 0) return Zero(sign);
    const int shift = std::countl_zero(fraction);
    // Subnormal doubles become normal extended values. -1011 is -1074 + 63, as the significand
    // counts in units of 2^(exponent - 63); fraction 1 has shift 63 and so exponent -1074.
    return Make(sign, -1011 - shift + kBias, fraction << shift);  // fraction * 2^-1074
  }
  return Make(sign, biased - 1023 + kBias, kIntegerBit | (fraction << 11));
}

double ToDouble(Extended value) noexcept {
  const std::uint64_t sign = SignOf(value) ? 1ULL << 63 : 0;
  if (IsNaN(value))
    return std::bit_cast<double>(sign | (0x7FFULL << 52) | (1ULL << 51) |
                                 ((value.significand >> 11) & ((1ULL << 52) - 1)));
  if (IsInf(value)) return std::bit_cast<double>(sign | (0x7FFULL << 52));
  if (IsZero(value)) return std::bit_cast<double>(sign);
  const Unpacked u = Unpack(value);
  int exponent = u.exponent;
  // 53 bits kept, fewer below the double's smallest normal exponent.
  // (Beyond 100 more places nothing is left to round either way.)
  const int drop = 11 + std::clamp(-1022 - exponent, 0, 100);
  bool lost;
  // The bits to keep land in w.high and the dropped ones at the top of w.low, so `rest` measures
  // the dropped part in 2^-64 of the last kept place. Bits lost even from there still have to
  // break a tie, hence the marker.
  Wide w = ShiftRight({u.significand, 0}, drop, lost);
  std::uint64_t mantissa = w.high;
  const std::uint64_t rest = w.low | (lost ? 1 : 0);
  if (rest > kHalf || (rest == kHalf && (mantissa & 1) != 0)) ++mantissa;
  if (exponent < -1022) return std::bit_cast<double>(sign | mantissa);  // 2^52 becomes the smallest normal
  if (mantissa == 1ULL << 53) {
    mantissa >>= 1;
    ++exponent;
  }
  // Tested after rounding, because a value just below 2^1024 may have been rounded up to it.
  if (exponent > 1023) return std::bit_cast<double>(sign | (0x7FFULL << 52));
  // The mantissa still contains its integer bit 2^52, which adds one to the exponent field; hence
  // 1022 and not 1023. For 1.0 the sum is (1022 << 52) + 2^52, which is 1023 << 52.
  return std::bit_cast<double>(sign | ((static_cast<std::uint64_t>(exponent + 1022) << 52) + mantissa));
}

// NaNs, infinities and zeros are settled in this order before AddMagnitudes, which can unpack none
// of them. Two zeros give -0 only if both are negative.
Extended detail::AddAnyOperands(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  if (IsInf(a)) return IsInf(b) && SignOf(a) != SignOf(b) ? Indefinite() : a;
  if (IsInf(b)) return b;
  if (IsZero(a) && IsZero(b)) return Zero(SignOf(a) && SignOf(b));
  if (IsZero(a)) return b;
  if (IsZero(b)) return a;
  if (MagnitudeLess(a, b)) std::swap(a, b);
  return AddMagnitudes(a, b, SignOf(a) != SignOf(b));
}

Extended detail::NaNResult(Extended a, Extended b) noexcept { return PropagateNaN(a, b); }

Extended detail::MultiplyAnyOperands(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const bool sign = SignOf(a) != SignOf(b);
  if (IsInf(a) || IsInf(b)) return IsZero(a) || IsZero(b) ? Indefinite() : Infinity(sign);
  if (IsZero(a) || IsZero(b)) return Zero(sign);
  const Unpacked x = Unpack(a), y = Unpack(b);
  // The + 1 fits a significand product of 2^127 or more, whose high word is already normalised. A
  // smaller one, such as 2^126 for 1.0 * 1.0, belongs to an exponent one lower.
  int exponent = x.exponent + y.exponent + 1;
  const Wide product = detail::ProductOfSignificands(x.significand, y.significand, exponent);
  return RoundAndPack(sign, exponent, product);
}

Extended detail::DivideAnyOperands(Extended a, Extended b) noexcept {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const bool sign = SignOf(a) != SignOf(b);
  if (IsInf(a)) return IsInf(b) ? Indefinite() : Infinity(sign);
  if (IsInf(b)) return Zero(sign);
  // Infinity divided by zero has already been answered as infinity above, so this sees finite
  // dividends: zero gives the indefinite NaN, others a signed infinity.
  if (IsZero(b)) return IsZero(a) ? Indefinite() : Infinity(sign);
  if (IsZero(a)) return Zero(sign);
  const Unpacked x = Unpack(a), y = Unpack(b);
  // Right when x's significand is at least y's; otherwise the quotient's leading bit is one place
  // lower. 1 / 3 starts at 0 - 1 = -1 and belongs at -2.
  int exponent = x.exponent - y.exponent;
  const Wide quotient = detail::QuotientOfSignificands(x.significand, y.significand, exponent);
  return RoundAndPack(sign, exponent, quotient);
}

Extended RoundToInteger(Extended value) noexcept {
  if (IsNaN(value)) return Quieted(value);
  if (IsInf(value) || IsZero(value)) return value;
  const bool sign = SignOf(value);
  const int biased = BiasedOf(value);
  const int exponent = biased - kBias;
  if (biased == 0 || exponent < -1) return Zero(sign);  // below one half
  // From 2^63 on the significand has no fraction bits left.
  if (exponent >= 63) return value;
  if (exponent == -1)  // from one half up to one: one half is the tie, to even 0
    return value.significand == kIntegerBit ? Zero(sign) : Make(sign, kBias, kIntegerBit);
  const int fractionBits = 63 - exponent;
  const std::uint64_t unit = 1ULL << fractionBits, fraction = value.significand & (unit - 1);
  std::uint64_t significand = value.significand - fraction;
  const std::uint64_t half = unit >> 1;
  // The bit worth `unit` is the lowest integer bit, so it tells odd from even. 2.5 is a tie with
  // that bit clear and stays 2; 3.5 is a tie with it set and goes up.
  if (fraction > half || (fraction == half && (significand & unit) != 0)) {
    significand += unit;
    // Rounding up carried out of bit 63 and wrapped to 0, as for 3.5: 0xC000000000000000 plus a
    // unit of 2^62. The result is the next power of two, here 4.
    if (significand == 0) return Make(sign, biased + 1, kIntegerBit);
  }
  return Make(sign, biased, significand);
}

// Drops any fraction and ignores the sign, which CalcWageLevies puts back itself. The magnitude
// must be below 2^64, or the shift count turns negative, which is undefined.
std::uint64_t ToUint64(Extended integral) noexcept {
  const int exponent = BiasedOf(integral) - kBias;
  if (BiasedOf(integral) == 0 || exponent < 0) return 0;
  return integral.significand >> (63 - exponent);
}

}  // namespace steuer::soft
