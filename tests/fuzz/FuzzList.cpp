// SPDX-License-Identifier: MIT
// libFuzzer target over the C interface's list sessions. The first two
// bytes pick the options (page, decimal and thousands separators, the
// delimiter, the header, the encoding, a column's number, the blocks'
// size and when the writer refuses); the rest is the list. Checks, beyond
// the sanitizers':
//  - blocks of any size give the same bytes, kind, text and counts as one;
//  - a list that cannot be worked out has written nothing;
//  - a writer that refuses ends the list with STEUER_WRITE_FAILED, after
//    which every call is refused as misuse.
#include <steuer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

struct Output {
  std::string bytes;
  int writesLeft = -1;  // refuses when it reaches 0; -1: never
};

int Write(void* context, const char* bytes, std::size_t size) {
  Output& out = *static_cast<Output*>(context);
  if (out.writesLeft == 0) return 1;
  if (out.writesLeft > 0) --out.writesLeft;
  out.bytes.append(bytes, size);
  return 0;
}

struct Run {
  steuer_kind kind = STEUER_OK;
  std::string text;
  Output out;
  std::uint64_t rows = 0, failed = 0;
};

struct Options {
  steuer_mode mode;
  std::uint32_t separator, thousands;
  char delimiter;
  steuer_header header;
  steuer_encoding encoding;
  std::size_t column;
};

Options Pick(std::uint8_t a, std::uint8_t b) {
  constexpr std::uint32_t kSeparators[] = {U',', U'.', U'\u066B', U'5'};
  constexpr std::uint32_t kThousands[] = {0, U'.', U',', U' '};
  constexpr char kDelimiters[] = {'\0', ';', ',', '\t'};
  return {a & 1 ? STEUER_VAT : STEUER_WAGE,
          kSeparators[(a >> 1) & 3],
          kThousands[(a >> 3) & 3],
          kDelimiters[(a >> 5) & 3],
          static_cast<steuer_header>((b & 3) % 3),
          static_cast<steuer_encoding>((b >> 2) % 5),
          static_cast<std::size_t>((b >> 5) & 3)};
}

Run Convert(const Options& o, std::string_view input, std::size_t block, int writes) {
  Run run;
  run.out.writesLeft = writes;
  steuer_list* list = steuer_list_new(o.mode, o.separator);
  Check(list != nullptr, "a session");
  steuer_list_set_thousands(list, o.thousands);
  steuer_list_set_delimiter(list, o.delimiter);
  steuer_list_set_header(list, o.header);
  steuer_list_set_encoding(list, o.encoding);
  if (o.column > 0) steuer_list_set_column_number(list, o.column);
  steuer_failure* failure = nullptr;
  run.kind = steuer_list_start(list, Write, &run.out, &failure);
  for (std::size_t at = 0; run.kind == STEUER_OK && at < input.size(); at += block)
    run.kind = steuer_list_feed(list, input.data() + at, std::min(block, input.size() - at), &failure);
  if (run.kind == STEUER_OK) run.kind = steuer_list_finish(list, &failure);
  Check((run.kind == STEUER_OK) == (failure == nullptr), "a failure exactly when the kind says so");
  if (failure != nullptr) run.text = steuer_failure_text(failure);
  steuer_failure_free(failure);
  if (run.kind != STEUER_OK)
    Check(steuer_list_finish(list, nullptr) == STEUER_MISUSE, "an ended list refuses");
  run.rows = steuer_list_rows(list);
  run.failed = steuer_list_failed(list);
  steuer_list_free(list);
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Options options = Pick(data[0], data[1]);
  const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t block = 1 + data[1] % 61;

  const Run whole = Convert(options, input, input.size() + 1, -1);
  const Run blocks = Convert(options, input, block, -1);
  Check(whole.out.bytes == blocks.out.bytes, "the same bytes in blocks");
  Check(whole.kind == blocks.kind && whole.text == blocks.text, "the same failure in blocks");
  Check(whole.rows == blocks.rows && whole.failed == blocks.failed, "the same counts in blocks");
  if (whole.kind != STEUER_OK) Check(whole.out.bytes.empty(), "nothing of a list that cannot be worked out");

  const Run refused = Convert(options, input, block, data[0] % 3);
  if (refused.kind == STEUER_WRITE_FAILED)
    Check(refused.out.bytes.size() <= whole.out.bytes.size(), "no more than the whole");
  if (whole.kind == STEUER_OK && refused.kind == STEUER_OK)
    Check(refused.out.bytes == whole.out.bytes, "a writer that never refused got it all");
  return 0;
}
