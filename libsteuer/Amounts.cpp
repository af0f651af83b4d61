// SPDX-License-Identifier: MIT
// Single amounts: reading, writing, wage levies and VAT, each the
// calculation the programs make, with the texts they show.
#include <steuer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

#include "Failure.h"
#include "Sized.h"
#include "calc/AmountFormat.h"
#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "table/Limits.h"
#include "table/Table.h"

namespace libsteuer {
namespace {

static_assert(steuer::kMaxAmountInputBytes == STEUER_MAX_AMOUNT_BYTES);
static_assert(steuer::kMaxAmountTextBytes < STEUER_AMOUNT_TEXT_SIZE);
static_assert(steuer::kMaxAmountTextBytes + steuer::kShareSuffix.size() < STEUER_SHARE_TEXT_SIZE);

// The checks of every call are inlined, their refusals kept out of line:
// a value returned from a call passes through memory in WebAssembly.
[[noreturn, gnu::noinline]] void RefuseSeparator(char32_t c) {
  table::TableOptions options;
  options.format = steuer::AmountFormat(c);
  throw Refusal{STEUER_BAD_SEPARATOR, table::CheckOptions(options)->message};
}

[[noreturn, gnu::noinline]] void RefuseLength() {
  throw Refusal{STEUER_TOO_LONG, table::AmountTooLongText()};
}

// The usual separators need no look through the tables of the rule, and
// come ready-made: a format encoded byte by byte and then passed on as whole
// words is a load the store buffer cannot forward, a stall on every call.
[[gnu::always_inline]] inline steuer::AmountFormat Format(std::uint32_t separator) {
  static constexpr steuer::AmountFormat kPoint(U'.'), kComma(U',');
  const auto c = static_cast<char32_t>(separator);
  if (c == U'.') return kPoint;
  if (c == U',') return kComma;
  if (!steuer::UsableDecimalSeparator(c)) RefuseSeparator(c);
  return steuer::AmountFormat(c);
}

[[gnu::always_inline]] inline std::string_view AmountText(const char* text, std::size_t size) {
  Require(text != nullptr || size == 0);
  if (size > steuer::kMaxAmountInputBytes) RefuseLength();
  return {text, size};
}

// Into a result's field, which has room for any text of its kind.
void Copy(char* to, std::string_view from) {
  std::copy(from.begin(), from.end(), to);  // an empty view's data() may be null
  to[from.size()] = '\0';
}

// A calculation's text into a result's field: the field's whole room is
// copied from the larger buffer (a few moves, where a copy of the text's
// own length loops), then ended.
template <std::size_t kField, std::size_t kBuffer>
void Copy(char (&to)[kField], const steuer::InlineText<kBuffer>& from) {
  static_assert(kBuffer >= kField);
  std::memcpy(to, from.bytes, kField);
  to[from.size] = '\0';
}

// steuer_vat, and the length of its text unless `textSize` is nullptr. A
// template, so that each caller gets a body of its own to inline: GCC
// calls the guarded body of one shared by both.
template <typename SizeOut>
[[gnu::always_inline]] inline steuer_kind Vat(const char* text, std::size_t size, std::uint32_t separator,
                                              steuer_vat_result* result, steuer_failure** failure,
                                              SizeOut textSize) {
  return Guarded(failure, [&] {
    Require(result != nullptr);
    steuer::VatValues v;
    const std::string vat = steuer::CalcVat(AmountText(text, size), Format(separator), v);
    *result = {v.Price, v.Tax, {}};
    Copy(result->vat_text, vat);
    if constexpr (!std::is_null_pointer_v<SizeOut>) *textSize = static_cast<std::uint8_t>(vat.size());
  });
}

}  // namespace

steuer_kind WageLeviesInPlace(const char* text, size_t size, uint32_t separator, steuer::WageLevies& levies,
                              steuer::WageValues& values, steuer_failure** failure) {
  return Guarded(failure, [&] {
    // Made where it is kept: the result initialises the object itself.
    new (&levies)
        steuer::WageLevies(steuer::CalcWageLevies(AmountText(text, size), Format(separator), values));
  });
}

steuer_kind VatSized(const char* text, size_t size, uint32_t separator, steuer_vat_result* result,
                     steuer_failure** failure, std::uint8_t& textSize) {
  return Vat(text, size, separator, result, failure, &textSize);
}

}  // namespace libsteuer

using namespace libsteuer;

extern "C" {

const char* steuer_version(void) { return STEUER_LIBRARY_VERSION; }

int steuer_usable_decimal_separator(uint32_t c) { return steuer::UsableDecimalSeparator(c); }

int steuer_usable_thousands_separator(uint32_t c) { return steuer::UsableThousandsSeparator(c); }

const char* steuer_kind_text(steuer_kind kind) {
  switch (kind) {
    case STEUER_INVALID_OP:
      return "Invalid floating point operation.";
    case STEUER_OVERFLOW:
      return "Floating point overflow.";
    default:
      return "";
  }
}

steuer_kind steuer_read_amount(const char* text, size_t size, uint32_t separator, double* value,
                               steuer_failure** failure) {
  return Guarded(failure, [&] {
    Require(value != nullptr);
    const double read = steuer::ParseAmount(AmountText(text, size), Format(separator)).ToDouble();
    if (std::isinf(read)) throw steuer::EOverflow();
    *value = read;
  });
}

steuer_kind steuer_write_amount(double value, uint32_t separator, char* text, size_t* size,
                                steuer_failure** failure) {
  return Guarded(failure, [&] {
    Require(text != nullptr);
    if (std::isnan(value)) throw steuer::EInvalidOp();
    if (std::isinf(value)) throw steuer::EOverflow();
    char buffer[steuer::kAmountTextBufferBytes];
    const std::size_t length =
        steuer::FormatAmountTo(steuer::Extended::FromDouble(value), buffer, Format(separator));
    Copy(text, {buffer, length});
    if (size != nullptr) *size = length;
  });
}

steuer_kind steuer_wage_levies(const char* text, size_t size, uint32_t separator, steuer_wage_result* result,
                               steuer_failure** failure) {
  return Guarded(failure, [&] {
    Require(result != nullptr);
    steuer::WageValues v;
    const steuer::WageLevies r = steuer::CalcWageLevies(AmountText(text, size), Format(separator), v);
    // Field by field: a whole new struct would first clear its texts.
    result->wage = v.Wage;
    result->tax = v.Tax;
    result->social = v.Social;
    result->total = v.Total;
    result->share = v.Share;
    result->has_share = r.HasShare;
    result->share_position = r.SharePosition;
    Copy(result->tax_text, r.TaxText);
    Copy(result->social_text, r.SocialText);
    Copy(result->total_text, r.TotalText);
    if (r.HasShare)
      Copy(result->share_text, r.ShareText);
    else
      result->share_text[0] = '\0';
  });
}

steuer_kind steuer_wage_levies_numbers(const char* text, size_t size, uint32_t separator,
                                       steuer_wage_numbers_result* numbers, steuer_failure** failure) {
  return Guarded(failure, [&] {
    Require(numbers != nullptr);
    const steuer::WageNumbers n = steuer::CalcWageNumbers(AmountText(text, size), Format(separator));
    *numbers = {n.Values.Wage,  n.Values.Tax, n.Values.Social, n.Values.Total,
                n.Values.Share, n.HasShare,   n.SharePosition};
  });
}

steuer_kind steuer_wage_levies_columns(const char* const* texts, const size_t* sizes, size_t count,
                                       uint32_t separator, const steuer_wage_columns* columns,
                                       steuer_kind* kinds) {
  return Guarded(nullptr, [&] {
    Require(count == 0 ||
            (texts != nullptr && sizes != nullptr && columns != nullptr && kinds != nullptr &&
             columns->wage != nullptr && columns->tax != nullptr && columns->social != nullptr &&
             columns->total != nullptr && columns->share != nullptr && columns->share_position != nullptr));
    const steuer::AmountFormat format = Format(separator);
    constexpr std::size_t kChunk = 256;
    std::array<std::string_view, kChunk> views;
    for (std::size_t start = 0; start < count; start += kChunk) {
      const std::size_t n = std::min(kChunk, count - start);
      for (std::size_t j = 0; j < n; ++j) {
        // A text refused before reading reads as the empty text here, which fails.
        const std::size_t size = sizes[start + j];
        const bool usable =
            (texts[start + j] != nullptr || size == 0) && size <= steuer::kMaxAmountInputBytes;
        views[j] = usable ? std::string_view(texts[start + j], size) : std::string_view();
      }
      const std::size_t failed = steuer::CalcWageNumbersMany(
          {views.data(), n}, format,
          {columns->wage + start, columns->tax + start, columns->social + start, columns->total + start,
           columns->share + start, columns->share_position + start});
      if (failed == 0) {
        std::fill(kinds + start, kinds + start + n, STEUER_OK);
        continue;
      }
      for (std::size_t i = start; i < start + n; ++i) {
        // A failure's kind, as the one-by-one call tells it.
        steuer_wage_numbers_result unused;
        kinds[i] = !std::isnan(columns->wage[i])
                       ? STEUER_OK
                       : steuer_wage_levies_numbers(texts[i], sizes[i], separator, &unused, nullptr);
      }
    }
  });
}

steuer_kind steuer_vat(const char* text, size_t size, uint32_t separator, steuer_vat_result* result,
                       steuer_failure** failure) {
  return Vat(text, size, separator, result, failure, nullptr);
}

steuer_kind steuer_vat_numbers(const char* text, size_t size, uint32_t separator,
                               steuer_vat_numbers_result* numbers, steuer_failure** failure) {
  return Guarded(failure, [&] {
    Require(numbers != nullptr);
    const steuer::VatValues v = steuer::CalcVatValues(AmountText(text, size), Format(separator));
    *numbers = {v.Price, v.Tax};
  });
}

}  // extern "C"
