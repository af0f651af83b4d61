// SPDX-License-Identifier: MIT
// The list reader's rows and fields, for csv_differential.py to hold
// against Python's csv module. Reads inputs from standard input, each as a
// 4-byte little-endian length and its bytes, and writes for each its rows,
// one line per row of its fields' bytes in hexadecimal (a field "-" when
// empty), then a line "=". The inputs go through the reader in blocks of 3
// bytes, as a stream would bring them.
// Usage: csv_fields DELIMITER
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "table/Csv.h"

namespace {

struct Printer final : table::RowHandler {
  char delimiter;
  std::vector<table::FieldSpan> spans;
  void OnRow(const table::Row& row) override {
    table::SplitFields(row.text, delimiter, spans);
    std::string line;
    for (const table::FieldSpan& span : spans) {
      const std::string value = table::Unquoted(row.text.substr(span.begin, span.end - span.begin));
      if (!line.empty()) line += ' ';
      if (value.empty()) line += '-';
      for (const unsigned char c : value) {
        static constexpr char kHex[] = "0123456789abcdef";
        line += kHex[c >> 4];
        line += kHex[c & 15];
      }
    }
    std::puts(line.c_str());
  }
};

bool ReadInput(std::string& input) {
  unsigned char size[4];
  if (std::fread(size, 1, 4, stdin) != 4) return false;
  input.resize(size[0] | size[1] << 8 | size[2] << 16 | static_cast<std::uint32_t>(size[3]) << 24);
  return std::fread(input.data(), 1, input.size(), stdin) == input.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string_view name = argv[1];
  Printer printer;
  printer.delimiter = name == "tab" ? '\t' : name[0];
  for (std::string input; ReadInput(input);) {
    table::RowReader reader(printer.delimiter, 1 << 20);
    for (std::size_t i = 0; i < input.size(); i += 3)
      reader.Feed(std::string_view(input).substr(i, 3), printer);
    reader.Finish(printer);
    std::puts("=");
  }
  return 0;
}
