// SPDX-License-Identifier: MIT
#include "Thousands.h"

namespace table {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t DigitsAt(std::string_view text, std::size_t i) {
  std::size_t n = 0;
  while (i + n < text.size() && IsDigit(text[i + n])) ++n;
  return n;
}

}  // namespace

std::optional<std::string> WithoutThousands(std::string_view text, std::string_view thousands) {
  if (thousands.empty() || text.find(thousands) == std::string_view::npos) return std::nullopt;
  // The integer's digits begin after blanks and a sign, as amounts do.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t lead = DigitsAt(text, i);
  if (lead == 0 || lead > 3 || text.substr(i + lead, thousands.size()) != thousands) return std::nullopt;
  std::string kept(text.substr(0, i + lead));
  i += lead;
  // Each separator followed by exactly three digits (and then no digit).
  bool dropped = false;
  while (text.substr(i, thousands.size()) == thousands && DigitsAt(text, i + thousands.size()) == 3) {
    i += thousands.size();
    kept.append(text.substr(i, 3));
    i += 3;
    dropped = true;
  }
  if (!dropped) return std::nullopt;
  kept.append(text.substr(i));
  return kept;
}

}  // namespace table
