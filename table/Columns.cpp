// SPDX-License-Identifier: MIT
#include "Columns.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <span>

#include "Text.h"

namespace table {
namespace {

constexpr std::string_view kWageNames[] = {"lohn/gehalt", "lohn",       "gehalt",
                                           "brutto",      "bruttolohn", "bruttogehalt"};
constexpr std::string_view kVatNames[] = {"preis", "netto", "nettopreis"};

void Append(std::string& text, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) text.append(piece);
}

// 1 "Name", 2 "Lohn": at most 20 columns of at most 40 bytes each, so
// that one line tells them however wide the row.
[[gnu::cold]] void AppendColumns(std::string& text, const std::vector<std::string>& row,
                                 const std::vector<std::size_t>& which) {
  for (std::size_t shown = 0; shown < which.size(); ++shown) {
    if (shown == 20) {
      text.append(", ...");
      return;
    }
    const std::string_view name = row[which[shown]];
    std::size_t cut = std::min<std::size_t>(name.size(), 40);
    while (cut < name.size() && cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    Append(text, {shown > 0 ? ", " : "", std::to_string(which[shown] + 1), " \""});
    AppendEscaped(name.substr(0, cut), [&](std::string_view piece) { text.append(piece); });
    text.append(cut < name.size() ? "...\"" : "\"");
  }
}

std::vector<std::size_t> Matching(const std::vector<std::string>& row, auto&& matches) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < row.size(); ++i)
    if (matches(ComparableName(row[i]))) found.push_back(i);
  return found;
}

// Fails with the pieces of a message, followed by the columns `which` (all
// of the row's when empty) and, if it helps, how to choose.
[[noreturn, gnu::cold]] void Fail(const std::vector<std::string>& row,
                                  std::initializer_list<std::string_view> pieces,
                                  std::vector<std::size_t> which = {}, bool hint = false) {
  TableError error{{}, row};
  Append(error.message, pieces);
  if (which.empty())
    for (std::size_t i = 0; i < row.size(); ++i) which.push_back(i);
  AppendColumns(error.message, row, which);
  if (hint) error.message += " (choose one with --column=NAME or --column=N)";
  throw error;
}

}  // namespace

std::string ComparableName(std::string_view name) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  if (name.ends_with(':')) name.remove_suffix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

// Once per table: small rather than fast, as the other such functions.
[[gnu::cold]] Layout ChooseLayout(Mode mode, const std::vector<std::string>& row, const ColumnChoice& choice,
                                  Header header) {
  if (!choice.name.empty()) {
    const std::string wanted = ComparableName(choice.name);
    const std::vector<std::size_t> found =
        Matching(row, [&](const std::string& name) { return name == wanted; });
    if (found.empty()) Fail(row, {"no column \"", choice.name, "\" in the header; columns: "});
    if (found.size() > 1) Fail(row, {"more than one column is called \"", choice.name, "\": "}, found);
    return {found.front(), Header::kPresent};
  }
  if (choice.number != 0) {
    if (choice.number > row.size())
      Fail(row, {"no column ", std::to_string(choice.number), "; the first row has ",
                 std::to_string(row.size()), ": "});
    return {choice.number - 1, header};
  }
  if (header != Header::kAbsent) {
    const auto& names = mode == Mode::kWage ? std::span<const std::string_view>(kWageNames)
                                            : std::span<const std::string_view>(kVatNames);
    const std::vector<std::size_t> found = Matching(row, [&](const std::string& name) {
      return std::find(names.begin(), names.end(), name) != names.end();
    });
    if (found.size() > 1) Fail(row, {"more than one column could hold the amounts: "}, found, true);
    if (found.size() == 1) return {found.front(), Header::kPresent};
  }
  if (row.size() == 1) return {0, header};
  Fail(row, {"cannot tell which column holds the amounts; columns: "}, {}, true);
}

}  // namespace table
