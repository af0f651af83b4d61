// SPDX-License-Identifier: MIT
// List sessions: a table's options, then its blocks through the converter
// that steuer-cli and the page use, its output through the caller's
// function.
#include <steuer.h>

#include <new>
#include <optional>
#include <string_view>

#include "Failure.h"
#include "table/Table.h"

namespace {

// The caller's function as the converter's sink; a refusal stops the list.
class CallbackSink final : public table::Sink {
 public:
  CallbackSink(steuer_write_fn write, void* context) : write_(write), context_(context) {}
  // The exception passes up through the converter to the Guarded call of the running step, which
  // turns it into STEUER_WRITE_FAILED; Run then ends the list.
  void Write(std::string_view bytes) override {
    if (write_(context_, bytes.data(), bytes.size()) != 0)
      throw libsteuer::Refusal{STEUER_WRITE_FAILED, "the output could not be written"};
  }

 private:
  steuer_write_fn write_;
  // Never read here, only handed back with each write, so it may be null if the caller's function
  // does not use it.
  void* context_;
};

}  // namespace

// One session. The options are filled first; the sink and the converter exist only from
// steuer_list_start on. Members are destroyed in reverse order, so the converter goes before the
// sink it was given; keep `sink` declared above `converter`.
struct steuer_list {
  // The state only moves forward: from kSetting to kRunning to kEnded, or straight to kEnded when
  // the start fails for a reason other than misuse.
  enum class State { kSetting, kRunning, kEnded };
  table::TableOptions options;
  std::optional<CallbackSink> sink;
  // Kept after the list has ended, so that its summary can still be read.
  std::optional<table::TableConverter> converter;
  State state = State::kSetting;
};

using libsteuer::Guarded;
using libsteuer::Require;

namespace {

// An option may be set only before the list starts.
template <typename Set>
steuer_kind SetOption(steuer_list* list, Set&& set) {
  // No failure object is offered for options: the caller gets the kind alone.
  return Guarded(nullptr, [&] {
    Require(list != nullptr && list->state == steuer_list::State::kSetting);
    set(list->options);
  });
}

// A step of a running list; a failure ends it.
template <typename Step>
steuer_kind Run(steuer_list* list, steuer_failure** failure, Step&& step) {
  const steuer_kind kind = Guarded(failure, [&] {
    Require(list != nullptr && list->state == steuer_list::State::kRunning);
    step(*list->converter);
  });
  // Misuse leaves the state as it was. A null `bytes` with a size of 10, for example, is refused
  // before the converter sees it, and the list can go on with a correct call. After any other
  // failure, further steps are refused as misuse.
  if (kind != STEUER_OK && kind != STEUER_MISUSE) list->state = steuer_list::State::kEnded;
  return kind;
}

// Null until a converter has been made, which is also the case after a start that failed. The
// query functions below then answer with 0 or an empty text.
const table::TableSummary* SummaryOf(const steuer_list* list) {
  return list != nullptr && list->converter ? &list->converter->Summary() : nullptr;
}

}  // namespace

extern "C" {

steuer_list* steuer_list_new(steuer_mode mode, uint32_t separator) {
  steuer_list* list = new (std::nothrow) steuer_list;
  if (list == nullptr) return nullptr;
  // Any mode other than STEUER_VAT gives a wage list.
  list->options.mode = mode == STEUER_VAT ? table::Mode::kVat : table::Mode::kWage;
  list->options.format = steuer::AmountFormat(static_cast<char32_t>(separator));
  return list;
}

steuer_kind steuer_list_set_thousands(steuer_list* list, uint32_t thousands) {
  return SetOption(list, [&](table::TableOptions& o) {
    // 0 unsets the option; any other value is stored without a check here.
    o.thousands = thousands == 0 ? std::nullopt : std::optional<char32_t>(thousands);
  });
}

steuer_kind steuer_list_set_delimiter(steuer_list* list, char delimiter) {
  return SetOption(list, [&](table::TableOptions& o) {
    // Thrown before the assignment, so a refused delimiter leaves the earlier one in place.
    Require(delimiter == '\0' || delimiter == ';' || delimiter == ',' || delimiter == '\t');
    o.delimiter = delimiter;
  });
}

steuer_kind steuer_list_set_column_name(steuer_list* list, const char* name, size_t size) {
  return SetOption(list, [&](table::TableOptions& o) {
    Require(name != nullptr || size == 0);
    // The bytes are copied, so the caller's buffer need not outlive the call. They need no closing
    // NUL, as the size sets the length.
    o.column.name.assign(name, size);
  });
}

steuer_kind steuer_list_set_column_number(steuer_list* list, size_t number) {
  // The column's name and number are separate fields: setting one does not clear the other.
  return SetOption(list, [&](table::TableOptions& o) { o.column.number = number; });
}

steuer_kind steuer_list_set_header(steuer_list* list, steuer_header header) {
  return SetOption(list, [&](table::TableOptions& o) {
    // The check has to come before the lookup, because `header` itself is the index. The array
    // must therefore keep the order of the C constants.
    Require(header >= STEUER_HEADER_FOUND && header <= STEUER_HEADER_ABSENT);
    constexpr table::Header kHeaders[] = {table::Header::kAuto, table::Header::kPresent,
                                          table::Header::kAbsent};
    o.header = kHeaders[header];
  });
}

steuer_kind steuer_list_set_header_row(steuer_list* list, size_t row) {
  return SetOption(list, [&](table::TableOptions& o) { o.headerRow = row; });
}

steuer_kind steuer_list_set_encoding(steuer_list* list, steuer_encoding encoding) {
  return SetOption(list, [&](table::TableOptions& o) {
    Require(encoding >= STEUER_ENCODING_FOUND && encoding <= STEUER_ENCODING_WINDOWS1252);
    constexpr table::Encoding kEncodings[] = {table::Encoding::kUtf8, table::Encoding::kUtf16LE,
                                              table::Encoding::kUtf16BE, table::Encoding::kWindows1252};
    // STEUER_ENCODING_FOUND has no entry in the array and unsets the option. The others are
    // counted from STEUER_ENCODING_UTF8, which gives index 0, so the array must follow the order
    // of the C constants.
    o.encoding = encoding == STEUER_ENCODING_FOUND
                     ? std::nullopt
                     : std::optional(kEncodings[encoding - STEUER_ENCODING_UTF8]);
  });
}

steuer_kind steuer_list_set_write_utf8(steuer_list* list, int yes) {
  return SetOption(list, [&](table::TableOptions& o) { o.writeUtf8 = yes != 0; });
}

steuer_kind steuer_list_start(steuer_list* list, steuer_write_fn write, void* context,
                              steuer_failure** failure) {
  const steuer_kind kind = Guarded(failure, [&] {
    // A second start is misuse too, since the state is no longer kSetting; the running list is not
    // disturbed.
    Require(list != nullptr && write != nullptr && list->state == steuer_list::State::kSetting);
    // The sink is made first because the converter is constructed with it, and it is made inside
    // the list so that it stays in place as long as the converter does.
    list->sink.emplace(write, context);
    list->converter.emplace(list->options, *list->sink);
  });
  // After misuse, such as a null `write`, the list stays open for options and another start. After
  // any other failure it has ended, and a new list is needed to try again.
  if (list != nullptr && kind != STEUER_MISUSE)
    list->state = kind == STEUER_OK ? steuer_list::State::kRunning : steuer_list::State::kEnded;
  return kind;
}

steuer_kind steuer_list_feed(steuer_list* list, const char* bytes, size_t size, steuer_failure** failure) {
  return Run(list, failure, [&](table::TableConverter& converter) {
    // Inside the step, so this refusal counts as misuse and does not end the list.
    Require(bytes != nullptr || size == 0);
    converter.Feed({bytes, size});
  });
}

steuer_kind steuer_list_finish(steuer_list* list, steuer_failure** failure) {
  const steuer_kind kind = Run(list, failure, [](table::TableConverter& converter) { converter.Finish(); });
  // Run ends the list only on failure, so success has to be recorded here. A later feed or finish
  // is then misuse.
  if (kind == STEUER_OK) list->state = steuer_list::State::kEnded;
  return kind;
}

// Can be asked while the list runs as well as after its end; before the start the answer is 0.
uint64_t steuer_list_rows(const steuer_list* list) {
  const table::TableSummary* s = SummaryOf(list);
  return s != nullptr ? s->rows : 0;
}

uint64_t steuer_list_failed(const steuer_list* list) {
  const table::TableSummary* s = SummaryOf(list);
  return s != nullptr ? s->failed : 0;
}

const char* steuer_list_encoding(const steuer_list* list) {
  const table::TableSummary* s = SummaryOf(list);
  // The names are literals, so their views end in a NUL.
  return s != nullptr && s->encoding ? table::NameOf(s->encoding->encoding).data() : "";
}

// 0 also covers the case where no encoding is known yet, so it does not by itself mean that the
// encoding is certain.
int steuer_list_encoding_guessed(const steuer_list* list) {
  const table::TableSummary* s = SummaryOf(list);
  return s != nullptr && s->encoding && s->encoding->guessed;
}

int steuer_list_half_character_dropped(const steuer_list* list) {
  const table::TableSummary* s = SummaryOf(list);
  return s != nullptr && s->halfCharacterDropped;
}

uint64_t steuer_list_hint(const steuer_list* list, steuer_hint hint, uint32_t* character,
                          uint32_t* thousands) {
  const table::TableSummary* s = SummaryOf(list);
  // Without a summary, `character` and `thousands` are left unwritten, so the caller should not
  // read them unless it set them beforehand.
  if (s == nullptr) return 0;
  // A hint that matches none of the four named here selects `otherDecimal`.
  const table::ReadingHint& h = hint == STEUER_HINT_THOUSANDS  ? s->thousands
                                : hint == STEUER_HINT_GROUPS   ? s->groups
                                : hint == STEUER_HINT_CURRENCY ? s->currency
                                : hint == STEUER_HINT_TOTALS   ? s->totals
                                                               : s->otherDecimal;
  if (character != nullptr) *character = h.character;
  if (thousands != nullptr) *thousands = h.thousands;
  return h.rows;
}

// Accepts a list in any state, and null. It does not call Finish, so a list whose output is to be
// complete needs steuer_list_finish first.
void steuer_list_free(steuer_list* list) { delete list; }

}  // extern "C"
