// SPDX-License-Identifier: MIT
#include "Columns.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "Text.h"

namespace table {
namespace {

constexpr std::string_view kWageNames[] = {"lohn/gehalt", "lohn",       "gehalt",
                                           "brutto",      "bruttolohn", "bruttogehalt"};
constexpr std::string_view kVatNames[] = {"preis", "netto", "nettopreis"};

// "1 "Name", 2 "Lohn"": at most 20 columns of at most 40 bytes each, so
// that one line tells them however wide the row.
std::string ColumnList(const std::vector<std::string>& columns, const std::vector<std::size_t>& which) {
  std::string list;
  std::size_t shown = 0;
  for (const std::size_t i : which) {
    if (shown++ == 20) return list + ", ...";
    if (!list.empty()) list += ", ";
    list += std::to_string(i + 1) + " \"";
    std::string_view name = columns[i];
    std::size_t cut = std::min<std::size_t>(name.size(), 40);
    while (cut < name.size() && cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    AppendEscaped(name.substr(0, cut), [&](std::string_view piece) { list += piece; });
    list += cut < name.size() ? "...\"" : "\"";
  }
  return list;
}

std::vector<std::size_t> AllOf(const std::vector<std::string>& columns) {
  std::vector<std::size_t> all(columns.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  return all;
}

std::vector<std::size_t> Matching(const std::vector<std::string>& row, auto&& matches) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < row.size(); ++i)
    if (matches(ComparableName(row[i]))) found.push_back(i);
  return found;
}

[[noreturn]] void Fail(std::string message, const std::vector<std::string>& row) {
  throw LayoutError{std::move(message), row};
}

constexpr std::string_view kChoose = " (choose one with --column=NAME or --column=N)";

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

Layout ChooseLayout(Mode mode, const std::vector<std::string>& row, const ColumnChoice& choice, Header header,
                    const std::function<bool(std::string_view)>& isAmount) {
  const std::string columns = ColumnList(row, AllOf(row));
  if (choice.name) {
    const std::string wanted = ComparableName(*choice.name);
    const std::vector<std::size_t> found =
        Matching(row, [&](const std::string& name) { return name == wanted; });
    if (found.empty()) Fail("no column \"" + *choice.name + "\" in the header; columns: " + columns, row);
    if (found.size() > 1)
      Fail("more than one column is called \"" + *choice.name + "\": " + ColumnList(row, found), row);
    return {found.front(), true};
  }
  if (choice.number) {
    if (*choice.number == 0 || *choice.number > row.size())
      Fail("no column " + std::to_string(*choice.number) + "; the first row has " +
               std::to_string(row.size()) + ": " + columns,
           row);
    const std::size_t column = *choice.number - 1;
    return {column, header == Header::kAuto ? !isAmount(row[column]) : header == Header::kPresent};
  }
  if (header != Header::kAbsent) {
    const auto& names = mode == Mode::kWage ? std::span<const std::string_view>(kWageNames)
                                            : std::span<const std::string_view>(kVatNames);
    const std::vector<std::size_t> found = Matching(row, [&](const std::string& name) {
      return std::find(names.begin(), names.end(), name) != names.end();
    });
    if (found.size() > 1)
      Fail("more than one column could hold the amounts: " + ColumnList(row, found) + std::string(kChoose),
           row);
    if (found.size() == 1) return {found.front(), true};
  }
  if (row.size() == 1) return {0, header == Header::kAuto ? !isAmount(row[0]) : header == Header::kPresent};
  Fail("cannot tell which column holds the amounts; columns: " + columns + std::string(kChoose), row);
}

}  // namespace table
