// SPDX-License-Identifier: MIT
// Rows and fields as RFC 4180 and the spreadsheets have them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/Csv.h"

namespace table {
namespace {

using namespace std::string_literals;

// Each row as text, its line end in brackets, and marks for a row too long
// or one whose quote was left open.
struct RowTexts final : RowHandler {
  void OnRow(const Row& r) override {
    std::string lineEnd = r.lineEnd == "\r\n" ? "CRLF"
                          : r.lineEnd == "\n" ? "LF"
                          : r.lineEnd == "\r" ? "CR"
                                              : "";
    rows.push_back((r.tooLong ? "<too long>" : std::string(r.text)) + "[" + lineEnd + "]" +
                   (r.openQuote ? "<open>" : ""));
  }
  std::vector<std::string> rows;
};

// Each row as text, its line end in brackets, and marks for a row too long
// or one whose quote was left open.
std::vector<std::string> RowsOf(const std::string& text, std::size_t block, std::size_t maxRow = 1000) {
  RowReader reader(';', maxRow);
  RowTexts taken;
  for (std::size_t i = 0; i < text.size(); i += block)
    reader.Feed(std::string_view(text).substr(i, block), taken);
  reader.Finish(taken);
  return taken.rows;
}

TEST(Csv, RowsWhateverTheBlocks) {
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  } const cases[] = {
      {"a;b\r\nc;d\r\n", {"a;b[CRLF]", "c;d[CRLF]"}},
      {"a\nb", {"a[LF]", "b[]"}},
      {"a\rb\r", {"a[CR]", "b[CR]"}},  // old Macs
      {"a\r\r\nb", {"a[CR]", "[CRLF]", "b[]"}},
      {"\n\na\n", {"[LF]", "[LF]", "a[LF]"}},
      // Line breaks and delimiters inside quotes are the field's.
      {"\"x\r\ny\";\"p;q\"\nz", {"\"x\r\ny\";\"p;q\"[LF]", "z[]"}},
      {"\"a \"\"b\"\"\nc\"\n", {"\"a \"\"b\"\"\nc\"[LF]"}},
      // A quote inside a field opens nothing: 12" Monitor.
      {"12\" Monitor;3\nnext\n", {"12\" Monitor;3[LF]", "next[LF]"}},
      {"a;\"open\nrest", {"a;\"open\nrest[]<open>"}},
      {"", {}},
  };
  for (const Case& c : cases)
    for (std::size_t block = 1; block <= c.text.size() + 1; ++block)
      EXPECT_EQ(c.rows, RowsOf(c.text, block)) << testing::PrintToString(c.text) << " in blocks of " << block;
}

TEST(Csv, RowLongerThanTheLimitIsSkippedToItsEnd) {
  const std::string text =
      "short\n" + std::string(11, 'x') + "\n\"" + std::string(8, 'y') + "\ninside\"\nlast\n";
  for (std::size_t block : {1, 4, 100}) {
    EXPECT_EQ((std::vector<std::string>{"short[LF]", "<too long>[LF]", "<too long>[LF]", "last[LF]"}),
              RowsOf(text, block, 10));
  }
  EXPECT_EQ((std::vector<std::string>{"<too long>[]<open>"}), RowsOf("\"" + std::string(20, 'z'), 3, 10));
  EXPECT_EQ((std::vector<std::string>{std::string(10, 'z') + "[]"}), RowsOf(std::string(10, 'z'), 3, 10));
}

TEST(Csv, FieldsAndValues) {
  struct Case {
    std::string row;
    std::vector<std::string> values;
  } const cases[] = {
      {"a;b;c", {"a", "b", "c"}},
      {";;", {"", "", ""}},
      {"", {""}},
      {"\"a;b\";\"say \"\"hi\"\"\";\"\"", {"a;b", "say \"hi\"", ""}},
      {"\"x\r\ny\";z", {"x\r\ny", "z"}},
      {"12\" Monitor;\"ab\"cd", {"12\" Monitor", "abcd"}},
      {" \"a\";b", {" \"a\"", "b"}},  // a blank before the quote: no quoting
  };
  for (const Case& c : cases) {
    std::vector<FieldSpan> spans;
    SplitFields(c.row, ';', spans);
    std::vector<std::string> values;
    for (const FieldSpan& s : spans) values.push_back(Unquoted(c.row.substr(s.begin, s.end - s.begin)));
    EXPECT_EQ(c.values, values) << testing::PrintToString(c.row);
  }
}

TEST(Csv, FieldsQuotedOnlyWhereNeeded) {
  const std::pair<std::string, std::string> cases[] = {
      {"23,5", "23,5"},
      {"a;b", "\"a;b\""},
      {"'x' is \"y\"", "\"'x' is \"\"y\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"", ""},
  };
  for (const auto& [value, field] : cases) {
    std::string out;
    AppendField(out, value, ';');
    EXPECT_EQ(field, out);
  }
  std::string comma;
  AppendField(comma, "23,5", ',');
  EXPECT_EQ("\"23,5\"", comma);
}

TEST(Csv, LikelyDelimiterOfTheFirstRow) {
  struct Case {
    std::string text;
    bool complete;
    char delimiter;
    bool known;
  } const cases[] = {
      {"Name;Lohn\n1,5;2", true, ';', true},
      {"Name\tLohn\tx,y\n", true, '\t', true},
      {"Name,Lohn\n", true, ',', true},
      {"\"a;b\",c\n", true, ',', true},  // quoted delimiters do not count
      {"a;b,c\n", true, ';', true},      // a tie: ";" first
      {"Lohn\n", true, '\0', true},      // one column
      {"\n\nName;Lohn\n", true, ';', true},
      {"Name;Lo", false, '\0', false},  // the row may go on
      {"Name;Lo", true, ';', true},
      {"\"a\nb\";c", false, '\0', false},
  };
  for (const Case& c : cases) {
    const LikelyDelimiter d = FindLikelyDelimiter(c.text, c.complete);
    EXPECT_EQ(c.known, d.known) << testing::PrintToString(c.text);
    if (c.known) {
      EXPECT_EQ(c.delimiter, d.delimiter) << testing::PrintToString(c.text);
    }
  }
}

}  // namespace
}  // namespace table
