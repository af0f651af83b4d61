// SPDX-License-Identifier: MIT
// What JavaScript cannot hand the C interface itself: a function for a
// list's output (which gathers it into a buffer the script reads after each
// call), the levies in place and VAT, with their texts' lengths, and the
// layouts the script reads, checked here so that its offsets (index.js)
// cannot drift from the header's or the calculation's.
#include <emscripten.h>
#include <steuer.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "Sized.h"

static_assert(sizeof(void*) == 4, "the script reads 32-bit pointers");
static_assert(STEUER_MAX_AMOUNT_BYTES == 32767, "the script's MAX_AMOUNT_BYTES");
static_assert(steuer::kMaxAmountTextBytes < 64, "an amount text's length takes six bits");
static_assert(offsetof(steuer_vat_result, price) == 0, "");
static_assert(offsetof(steuer_vat_result, vat) == 8, "");
static_assert(offsetof(steuer_vat_result, vat_text) == 16, "");
static_assert(sizeof(steuer_vat_result) == 48, "");
static_assert(offsetof(steuer_wage_numbers_result, share) == 32, "");
static_assert(offsetof(steuer_wage_numbers_result, has_share) == 40, "");
static_assert(offsetof(steuer_wage_numbers_result, share_position) == 44, "");
static_assert(sizeof(steuer_wage_numbers_result) == 48, "");
static_assert(offsetof(steuer_vat_numbers_result, vat) == 8 && sizeof(steuer_vat_numbers_result) <= 48, "");
// The columns call's arguments: 32-bit places, sizes and kinds.
static_assert(sizeof(size_t) == 4 && sizeof(steuer_kind) == 4, "");
static_assert(offsetof(steuer_wage_columns, wage) == 0 && offsetof(steuer_wage_columns, tax) == 4 &&
                  offsetof(steuer_wage_columns, social) == 8 && offsetof(steuer_wage_columns, total) == 12 &&
                  offsetof(steuer_wage_columns, share) == 16 &&
                  offsetof(steuer_wage_columns, share_position) == 20 && sizeof(steuer_wage_columns) == 24,
              "");

// A list's output since the script last took it.
struct steuer_js_output {
  char* bytes;
  size_t size;
  size_t capacity;
};
static_assert(offsetof(steuer_js_output, bytes) == 0 && offsetof(steuer_js_output, size) == 4, "");

namespace {

int Gather(void* context, const char* bytes, size_t size) {
  auto* out = static_cast<steuer_js_output*>(context);
  if (size > out->capacity - out->size) {
    size_t capacity = out->capacity ? out->capacity : 1 << 16;
    while (capacity - out->size < size) capacity *= 2;
    auto* grown = static_cast<char*>(std::realloc(out->bytes, capacity));
    if (grown == nullptr) return 1;
    out->bytes = grown;
    out->capacity = capacity;
  }
  std::memcpy(out->bytes + out->size, bytes, size);
  out->size += size;
  return 0;
}

}  // namespace

extern "C" {

// The levies as the calculation leaves them: the numbers, then the texts
// in the buffers it wrote them to, which the script reads in place (a
// copy into a steuer_wage_result cost a twentieth of a call). The
// offsets are the script's (index.js).
struct steuer_js_wage {
  steuer::WageValues values;
  steuer::WageLevies levies;
};
static_assert(offsetof(steuer_js_wage, levies) == 40 && sizeof(steuer_js_wage) == 264, "");
static_assert(offsetof(steuer::WageLevies, TaxText) == 0 && offsetof(steuer::WageLevies, SocialText) == 48 &&
                  offsetof(steuer::WageLevies, TotalText) == 96 &&
                  offsetof(steuer::WageLevies, HasShare) == 144 &&
                  offsetof(steuer::WageLevies, SharePosition) == 148 &&
                  offsetof(steuer::WageLevies, ShareText) == 152,
              "");
static_assert(sizeof(steuer::AmountTextBuffer) == 48, "");

// The levies into `result`, and on success the lengths of its texts (the
// share's without its suffix) packed six bits each above the kind's
// eight: the script makes its strings from them without looking for
// where each ends.
EMSCRIPTEN_KEEPALIVE uint32_t steuer_js_wage_levies(const char* text, size_t size, uint32_t separator,
                                                    steuer_js_wage* result, steuer_failure** failure) {
  const steuer_kind kind =
      libsteuer::WageLeviesInPlace(text, size, separator, result->levies, result->values, failure);
  if (kind != STEUER_OK) return kind;
  const steuer::WageLevies& r = result->levies;
  const size_t share = r.HasShare ? r.ShareText.size - steuer::kShareSuffix.size() : 0;
  return static_cast<uint32_t>(r.TaxText.size) << 8 | static_cast<uint32_t>(r.SocialText.size) << 14 |
         static_cast<uint32_t>(r.TotalText.size) << 20 | static_cast<uint32_t>(share) << 26;
}

// steuer_vat, and on success its text's length above the kind's eight bits.
EMSCRIPTEN_KEEPALIVE uint32_t steuer_js_vat(const char* text, size_t size, uint32_t separator,
                                            steuer_vat_result* result, steuer_failure** failure) {
  uint8_t textSize;
  const steuer_kind kind = libsteuer::VatSized(text, size, separator, result, failure, textSize);
  return kind != STEUER_OK ? kind : static_cast<uint32_t>(textSize) << 8;
}

EMSCRIPTEN_KEEPALIVE steuer_js_output* steuer_js_output_new() {
  return static_cast<steuer_js_output*>(std::calloc(1, sizeof(steuer_js_output)));
}

EMSCRIPTEN_KEEPALIVE void steuer_js_output_free(steuer_js_output* out) {
  if (out != nullptr) std::free(out->bytes);
  std::free(out);
}

EMSCRIPTEN_KEEPALIVE steuer_kind steuer_js_list_start(steuer_list* list, steuer_js_output* out,
                                                      steuer_failure** failure) {
  return steuer_list_start(list, Gather, out, failure);
}

}  // extern "C"
