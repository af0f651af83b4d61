// SPDX-License-Identifier: MIT
#include "Columns.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "table/Currency.h"
#include "text/Ascii.h"
#include "text/Escape.h"

namespace table {
namespace {

// Finds the one column that holds the amounts and tells whether the first row is a header.
// ChooseLayout tries the user's name, then the user's number, then the built-in captions, then a
// table of a single column, and otherwise throws. Names are matched by NamingColumns, which passes
// both sides through ComparableName so that spelling variants meet in one form. Columns are
// counted from 0 inside and from 1 in whatever the user types or reads.
constexpr std::string_view kWageCaptions[] = {
    "Lohn/Gehalt",       "Lohn",         "Gehalt",      "Brutto",        "Bruttolohn",    "Bruttogehalt",
    "Monatslohn",        "Monatsgehalt", "Lohn brutto", "Gehalt brutto", "Bruttoentgelt", "Bruttomonatslohn",
    "Bruttomonatsgehalt"};
constexpr std::string_view kVatCaptions[] = {"Preis", "Netto", "Nettopreis", "Nettobetrag", "Preis netto"};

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
    // If byte 40 continues a UTF-8 character, the cut moves back to where that character starts:
    // one at bytes 39 and 40 is left out whole.
    std::size_t cut = std::min<std::size_t>(name.size(), 40);
    while (cut < name.size() && cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    // The string from std::to_string lives until this full expression ends, so the view of it is
    // still valid inside Append.
    Append(text, {shown > 0 ? ", " : "", std::to_string(which[shown] + 1), " \""});
    text::AppendEscaped(name.substr(0, cut), [&](std::string_view piece) { text.append(piece); });
    text.append(cut < name.size() ? "...\"" : "\"");
  }
}

// Fails with the pieces of a message, followed by the columns `which` (all
// of the row's when empty) and, if it helps, how to choose. Candidates are
// the columns `which` names when there are several to choose between.
[[noreturn, gnu::cold]] void Fail(const std::vector<std::string>& row,
                                  std::initializer_list<std::string_view> pieces,
                                  std::vector<std::size_t> which = {}, bool hint = false) {
  TableError error{TableProblem::kColumn, {}, row};
  // Filled before `which` is widened to the whole row below, so a message that merely lists the
  // columns offers no candidates.
  for (const std::size_t i : which) error.candidates.push_back(i + 1);
  Append(error.message, pieces);
  if (which.empty())
    for (std::size_t i = 0; i < row.size(); ++i) which.push_back(i);
  AppendColumns(error.message, row, which);
  if (hint) error.message += " (choose one with --column=NAME or --column=N)";
  throw error;
}

std::string_view WithoutTrailing(std::string_view name, auto&& drop) {
  while (!name.empty() && drop(name.back())) name.remove_suffix(1);
  return name;
}

}  // namespace

// The spans view static arrays, so they stay valid for the whole run.
std::span<const std::string_view> AmountCaptions(Mode mode) {
  if (mode == Mode::kWage) return kWageCaptions;
  return kVatCaptions;
}

std::string ComparableName(std::string_view name) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  name = WithoutTrailing(name, blank);
  if (name.ends_with(':')) name = WithoutTrailing(name.substr(0, name.size() - 1), blank);
  // A unit in brackets: "(kr)", "[DKK]".
  for (const auto& [open, close] : {std::pair{'(', ')'}, {'[', ']'}}) {
    const std::size_t at = name.rfind(open);
    if (at != std::string_view::npos && at > 0 && name.ends_with(close)) name = name.substr(0, at);
  }
  // A currency after a blank: "Gehalt EUR", "Lohn in €".
  if (const std::size_t at = name.find_last_of(" \t");
      at != std::string_view::npos && IsCurrency(name.substr(at + 1))) {
    name = WithoutTrailing(name.substr(0, at), blank);
    if (text::AsciiLower(name).ends_with(" in"))
      name = WithoutTrailing(name.substr(0, name.size() - 3), blank);
  }
  std::string comparable;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (blank(c) || c == '-') continue;
    if (name.substr(i).starts_with("\xC2\xA0")) {  // a no-break space
      ++i;
      continue;
    }
    comparable += text::AsciiLower(c);
    // Ä, Ö, Ü (C3 84, C3 96, C3 9C) as ä, ö, ü.
    const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
    if (c == '\xC3' && (next == 0x84 || next == 0x96 || next == 0x9C)) {
      comparable += static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return comparable;
}

namespace {

// The captions as ComparableName makes them, once: a header is looked for
// in up to ten rows, and each of their fields is set against all of them.
const std::vector<std::string>& ComparableCaptions(Mode mode) {
  const auto comparable = [](Mode m) {
    std::vector<std::string> names;
    for (const std::string_view caption : AmountCaptions(m)) names.push_back(ComparableName(caption));
    return names;
  };
  static const std::vector<std::string> wage = comparable(Mode::kWage), vat = comparable(Mode::kVat);
  return mode == Mode::kWage ? wage : vat;
}

}  // namespace

std::vector<std::size_t> NamingColumns(Mode mode, const std::vector<std::string>& row,
                                       const ColumnChoice& choice) {
  std::vector<std::string> named;
  const std::vector<std::string>* wanted = &named;
  if (!choice.name.empty())
    named.push_back(ComparableName(choice.name));
  else if (choice.number == 0)
    wanted = &ComparableCaptions(mode);
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < row.size() && !wanted->empty(); ++i)
    if (std::find(wanted->begin(), wanted->end(), ComparableName(row[i])) != wanted->end())
      found.push_back(i);
  return found;
}

// Once per table: small rather than fast, as the other such functions.
[[gnu::cold]] Layout ChooseLayout(Mode mode, const std::vector<std::string>& row, const ColumnChoice& choice,
                                  Header header) {
  if (!choice.name.empty()) {
    const std::vector<std::size_t> found = NamingColumns(mode, row, choice);
    if (found.empty()) Fail(row, {"no column \"", choice.name, "\" in the header; columns: "});
    if (found.size() > 1) Fail(row, {"more than one column is called \"", choice.name, "\": "}, found);
    // A matched name proves the row is a header, whatever `header` said.
    return {found.front(), Header::kPresent};
  }
  if (choice.number != 0) {
    // Checked before the subtraction below, so the returned index lies within the row.
    if (choice.number > row.size())
      Fail(row, {"no column ", std::to_string(choice.number), "; the first row has ",
                 std::to_string(row.size()), ": "});
    return {choice.number - 1, header};
  }
  // A row said to be data is not searched for captions.
  if (header != Header::kAbsent) {
    const std::vector<std::size_t> found = NamingColumns(mode, row, choice);
    if (found.size() > 1) Fail(row, {"more than one column could hold the amounts: "}, found, true);
    if (found.size() == 1) return {found.front(), Header::kPresent};
  }
  // kAuto is passed on unchanged here, for the caller to settle from the field's content.
  if (row.size() == 1) return {0, header};
  Fail(row, {"cannot tell which column holds the amounts; columns: "}, {}, true);
}

}  // namespace table
