// SPDX-License-Identifier: MIT
#include "table/Totals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "text/Ascii.h"

namespace table {
namespace {

// A total's first word, in lower case: German, Nordic, Dutch and English
// sheets, and the captions of LibreOffice's and Excel's total rows.
constexpr std::array<std::string_view, 20> kTotalWords = {
    "summe",    "gesamt", "gesamtsumme", "insgesamt",  "zwischensumme", "ergebnis", "gesamtergebnis",
    "total",    "totals", "subtotal",    "grand",      "sum",           "summa",    "totalsumma",
    "delsumma", "totalt", "samlet",      "sammenlagt", "totaal",        "yhteensä"};

// Half a cent, and for amounts so large that a double cannot hold cents,
// its own rounding.
bool Near(double a, double b) {
  return std::abs(a - b) <= 0.005 + 1e-12 * std::max(std::abs(a), std::abs(b));
}

}  // namespace

bool NamesATotal(std::string_view field) {
  const std::size_t start = field.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  std::string text = text::AsciiLower(field.substr(start));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == ':')) text.pop_back();
  if (text == "i alt") return true;  // Danish and Norwegian
  const std::string_view word = std::string_view(text).substr(0, text.find_first_of(" \t:"));
  return std::find(kTotalWords.begin(), kTotalWords.end(), word) != kTotalWords.end();
}

const TotalsWatch::Sums* TotalsWatch::SumOf(double wage) const {
  for (const Sums* sums : {&sinceTotal_, &all_})
    if (sums->rows >= 2 && Near(sums->wages, wage)) return sums;
  return nullptr;
}

bool TotalsWatch::Misleads(double wage, double levies, bool total) {
  if (const Sums* sums = total ? SumOf(wage) : nullptr) {
    const bool differs = !Near(sums->levies, levies);
    sinceTotal_ = {};
    return differs;
  }
  for (Sums* sums : {&sinceTotal_, &all_}) {
    sums->wages += wage;
    sums->levies += levies;
    ++sums->rows;
  }
  return false;
}

}  // namespace table
