// SPDX-License-Identifier: MIT
// Which column holds the amounts, and whether the first row is a header:
// never a guess between two columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/Columns.h"

namespace table {
namespace {

// A choice by name leaves the number at 0, and one by number leaves the name empty; a plain {} in
// the cases below chooses neither.
ColumnChoice Named(std::string name) { return {std::move(name), 0}; }
ColumnChoice Numbered(std::size_t number) { return {"", number}; }

// Each case gives a first row and what was asked, then the column and header that ChooseLayout
// must settle on. The same caption can count in one mode and not in the other: with kVat, "Preis"
// beside "Lohn" is no tie.
TEST(Columns, ToldFromTheFirstRow) {
  // kIfNoAmount is kAuto under a name that tells its meaning as a result: the row is a header if
  // its cell holds no amount, which is still open when the layout is chosen.
  constexpr Header kYes = Header::kPresent, kNo = Header::kAbsent, kIfNoAmount = Header::kAuto;
  struct Case {
    Mode mode;
    // Some literals are split after a hex escape because the escape would otherwise swallow the
    // letters that follow: the "be" of "berstunden" are hex digits too.
    std::vector<std::string> row;
    // A name given by the user wins over a known caption: "überstunden" picks column 1 although
    // "Lohn" stands in column 2, and it matches "Überstunden" whatever the case of the umlaut.
    ColumnChoice choice;
    Header header;  // as asked
    // Counted from 0, while a number in the choice counts from 1: Numbered(2) must give column 1.
    std::size_t column;
    // With kAuto asked, a caption or name that matches settles it as kYes. A number or a single
    // unknown caption leaves it at kAuto: {"Lohn", "Brutto"} with Numbered(1) stays open although
    // both are wage captions. An explicit kYes or kNo is kept, even for a row holding just "2000".
    Header isHeader;  // as decided
  } const cases[] = {
      {Mode::kWage, {"Name", "Lohn/Gehalt", "Abteilung"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kWage, {"Name", " Brutto "}, {}, kIfNoAmount, 1, kYes},
      {Mode::kWage, {"Lohn/Gehalt:", "x"}, {}, kIfNoAmount, 0, kYes},  // the caption
      {Mode::kWage, {"Name", "GEHALT"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kVat, {"Artikel", "Netto"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kVat, {"Artikel", "Preis", "Lohn"}, {}, kIfNoAmount, 1, kYes},  // Lohn is no price
      // As offices write them: units, hyphens, blanks, case.
      {Mode::kWage, {"Nr", "Brutto (kr)"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kWage, {"Nr", "Bruttolohn [DKK]:"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kWage, {"Nr", "Gehalt EUR"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kWage, {"Nr", "Lohn in \u20ac"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kVat, {"Artikel", "Preis In Euro"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kWage, {"Nr", "Brutto-Lohn"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kWage, {"Nr", "Monatslohn"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kWage, {"Nr", "GEHALT  BRUTTO"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kWage, {"Nr", "Lohn\xC2\xA0/ Gehalt"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kVat, {"Artikel", "Preis (netto)"}, {}, kIfNoAmount, 1, kYes},
      {Mode::kWage,
       {"Nr",
        "\xC3\x9C"
        "berstunden",
        "Lohn"},
       Named("\xC3\xBC"
             "berstunden"),
       kIfNoAmount,
       1,
       kYes},
      // One column: the amounts, with a header if it holds none.
      {Mode::kWage, {"Betrag"}, {}, kIfNoAmount, 0, kIfNoAmount},
      {Mode::kWage, {"2000"}, {}, kYes, 0, kYes},
      {Mode::kWage, {"Betrag"}, {}, kNo, 0, kNo},
      // Named by the user.
      {Mode::kWage, {"Name", "Betrag"}, Named("betrag:"), kIfNoAmount, 1, kYes},
      {Mode::kWage, {"Anna", "2000"}, Numbered(2), kIfNoAmount, 1, kIfNoAmount},
      {Mode::kWage, {"Name", "Betrag"}, Numbered(2), kNo, 1, kNo},
      {Mode::kWage, {"Lohn", "Brutto"}, Numbered(1), kIfNoAmount, 0, kIfNoAmount},
  };
  for (const Case& c : cases) {
    const Layout layout = ChooseLayout(c.mode, c.row, c.choice, c.header);
    EXPECT_EQ(c.column, layout.column) << testing::PrintToString(c.row);
    EXPECT_EQ(c.isHeader, layout.header) << testing::PrintToString(c.row);
  }
}

// The ways a choice can fail: no caption known, several known, a name that is missing or fits
// twice, and a number past the row's end. "X" fits both "x" columns, since case does not count.
TEST(Columns, ThatCannotBeToldAreListed) {
  struct Case {
    std::vector<std::string> row;
    ColumnChoice choice;
    // With kAbsent the row is data, and a cell that looks like an amount does not decide the
    // column: {"Anna", "2000"} is refused.
    Header header;
    // Compared whole, so a change of wording in ChooseLayout has to be made here too.
    std::string message;
  } const cases[] = {
      {{"Mitarbeiter", "Betrag"},
       {},
       Header::kAuto,
       "cannot tell which column holds the amounts; columns: 1 \"Mitarbeiter\", 2 \"Betrag\" (choose one "
       "with "
       "--column=NAME or --column=N)"},
      {{"Nr", "Lohnsteuer EUR"},  // the tax, with its currency taken away, is no wage
       {},
       Header::kAuto,
       "cannot tell which column holds the amounts; columns: 1 \"Nr\", 2 \"Lohnsteuer EUR\" (choose one with "
       "--column=NAME or --column=N)"},
      {{"Name", "Lohn", "Brutto"},
       {},
       Header::kAuto,
       "more than one column could hold the amounts: 2 \"Lohn\", 3 \"Brutto\" (choose one with --column=NAME "
       "or "
       "--column=N)"},
      {{"Anna", "2000"},
       {},
       Header::kAbsent,
       "cannot tell which column holds the amounts; columns: 1 \"Anna\", 2 \"2000\" (choose one with "
       "--column=NAME or --column=N)"},
      {{"Name", "Betrag"},
       Named("Gehalt"),
       Header::kAuto,
       "no column \"Gehalt\" in the header; columns: 1 \"Name\", 2 \"Betrag\""},
      {{"x", "x"}, Named("X"), Header::kAuto, "more than one column is called \"X\": 1 \"x\", 2 \"x\""},
      {{"Name", "Betrag"},
       Numbered(3),
       Header::kAuto,
       "no column 3; the first row has 2: 1 \"Name\", 2 \"Betrag\""},
      // Names are shown escaped and cut, however long or strange.
      {{"a\tb", std::string(50, 'n')},
       Numbered(9),
       Header::kAuto,
       "no column 9; the first row has 2: 1 \"a\\tb\", 2 \"" + std::string(40, 'n') + "...\""},
  };
  for (const Case& c : cases) {
    try {
      ChooseLayout(Mode::kWage, c.row, c.choice, c.header);
      // Reached when nothing was thrown; without it such a case would pass unnoticed.
      ADD_FAILURE() << "no error for " << testing::PrintToString(c.row);
    } catch (const TableError& e) {
      EXPECT_EQ(TableProblem::kColumn, e.problem);
      EXPECT_EQ(c.message, e.message);
      // The error carries the cells as they were, unlike its message, where a name of 50 letters
      // is cut to 40 and "..." and a tab is written as \t.
      EXPECT_EQ(c.row, e.columns);
    }
  }
}

// The columns that could each be the amounts' are named, so that a page can
// offer just those.
TEST(Columns, CandidatesAreNamed) {
  try {
    ChooseLayout(Mode::kWage, {"Nr", "Lohn", "Name", "Brutto"}, {}, Header::kAuto);
    ADD_FAILURE();
  } catch (const TableError& e) {
    // Candidates count from 1, as --column does: "Lohn" and "Brutto" at indexes 1 and 3 are given
    // as 2 and 4.
    EXPECT_EQ((std::vector<std::size_t>{2, 4}), e.candidates);
  }
  try {
    ChooseLayout(Mode::kWage, {"Nr", "Betrag"}, {}, Header::kAuto);
    ADD_FAILURE();
  } catch (const TableError& e) {
    // "Betrag" is no known wage caption, so there is an error but no candidate to offer.
    EXPECT_TRUE(e.candidates.empty());
  }
}

}  // namespace
}  // namespace table
