// SPDX-License-Identifier: MIT
#pragma once

// Thousands separators in exported amounts (1.234.567,89): dropped only
// where they group the digits before the decimal separator by three, so
// that a separator anywhere else leaves the text to be refused as a bad
// amount, never read as another number.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// The separators that group thousands: the one named, and for a blank
// every blank that exports write there (the space, the no-break space of
// Nordic and French exports, the narrow no-break space).
class ThousandsSeparators {
 public:
  ThousandsSeparators() = default;
  explicit ThousandsSeparators(char32_t named);
  bool Empty() const { return utf8_.empty(); }
  // The length of the separator at the start of `text`, or 0.
  std::size_t At(std::string_view text) const;
  // Whether `text` holds one anywhere.
  bool FoundIn(std::string_view text) const;

 private:
  std::vector<std::string> utf8_;
};

// Whether `c` stands for all blanks as a thousands separator.
bool IsBlankSeparator(char32_t c);

// `text` without its thousands separators when it has some and each stands
// between groups of digits as "1.234.567" does: one to three digits, not
// beginning with 0, then groups of exactly three. Nothing when the text has
// none in that place; the caller then reads the text as it is (where a
// separator left in it makes it a bad amount).
std::optional<std::string> WithoutThousands(std::string_view text, const ThousandsSeparators& thousands);

// Where the decimal separator stands in an amount that was read: a list
// whose every such separator stands as in "2.000" or "12.250" may hold
// thousands groups read as decimals (2 for two thousand).
enum class Grouping {
  kNone,        // no decimal separator
  kLikeGroups,  // after one to three digits, not beginning with 0, and before
                // exactly three, with nothing after them: as one group's would
  kFraction,    // anywhere else ("1500.50", "0.125", "1.5E3"): a decimal one
};
Grouping GroupingOf(std::string_view amount, std::string_view separator);

}  // namespace table
