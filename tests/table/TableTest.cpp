// SPDX-License-Identifier: MIT
// The converter over the list fixtures, in blocks of every size, and over
// what a spreadsheet export can hold at its edges.
#include <gtest/gtest.h>

#include <string>

#include "common/ListCases.h"
#include "table/Table.h"
#include "text/Utf8.h"

namespace table {
namespace {

using namespace std::string_literals;

class StringSink final : public Sink {
 public:
  void Write(std::string_view bytes) override {
    text.append(bytes);
    ++writes;
  }
  std::string text;
  int writes = 0;
};

struct Outcome {
  std::string out;
  int status;  // as steuer-cli's: 0, 1 (a row failed), 2 (layout)
  TableSummary summary;
};

Outcome Convert(const std::string& input, const TableOptions& options, std::size_t block) {
  StringSink sink;
  TableConverter converter(options, sink);
  try {
    for (std::size_t i = 0; i < input.size(); i += block)
      converter.Feed(std::string_view(input).substr(i, block));
    converter.Finish();
  } catch (const TableError&) {
    return {sink.text, 2, converter.Summary()};
  }
  return {sink.text, converter.Summary().failed > 0 ? 1 : 0, converter.Summary()};
}

char32_t CharacterOf(const std::string& utf8) { return text::SingleCharacter(utf8).codePoint; }

TableOptions OptionsOf(const ListCase& c) {
  TableOptions options;
  options.mode = c.mode == "lohn" ? Mode::kWage : Mode::kVat;
  options.format = steuer::AmountFormat(CharacterOf(OptionValue(c, "separator")));
  if (const std::string t = OptionValue(c, "thousands"); !t.empty()) options.thousands = CharacterOf(t);
  if (const std::string column = OptionValue(c, "column"); !column.empty()) {
    if (column.find_first_not_of("0123456789") == std::string::npos)
      options.column.number = std::stoul(column);
    else
      options.column.name = column;
  }
  return options;
}

TEST(Table, FixturesInBlocksOfAnySize) {
  const std::vector<ListCase> cases = ListCases();
  ASSERT_GE(cases.size(), 10u);
  for (const ListCase& c : cases) {
    const std::string input = c.Input(), expected = c.Expected();
    ASSERT_FALSE(input.empty()) << c.file;
    for (const std::size_t block :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, input.size()}) {
      const Outcome o = Convert(input, OptionsOf(c), block);
      EXPECT_EQ(c.status, o.status) << c.name << " in blocks of " << block;
      EXPECT_EQ(expected, o.out) << c.name << " in blocks of " << block;
    }
  }
}

TableOptions Wage() {
  TableOptions options;
  options.format = steuer::AmountFormat(U',');
  return options;
}

// What is not a table's row keeps its place: nothing, a mark alone, empty
// lines before the header.
TEST(Table, EdgesOfTheInput) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF"},
      {"\xFF\xFE", "\xFF\xFE"},
      {"\r\n\r\nLohn\r\n2000",
       "\r\n\r\nLohn;Steuern;Sozialabgaben;Gesamt;Anteil in %;Balken;Fehler\r\n"
       "2000;300;170;470;23,5;24;"},
      {"Lohn\n", "Lohn;Steuern;Sozialabgaben;Gesamt;Anteil in %;Balken;Fehler\n"},
  };
  for (const auto& [input, output] : cases)
    EXPECT_EQ(output, Convert(input, Wage(), 1).out) << testing::PrintToString(input);
}

// ASCII reads alike in UTF-8 and Windows-1252: a file that is ASCII for
// its first 64 KiB is told by its first other character, wherever it
// comes, and in blocks of any size; its bytes pass as they are.
TEST(Table, EncodingIsToldByTheFirstCharacterBeyondAscii) {
  std::string ascii = "Name;Lohn\n";
  while (ascii.size() < kDetectionBytes + 10) ascii += "Anna;2000\n";
  const std::string tail = ";zw\xF6lf\n";
  for (std::size_t block : {std::size_t{1000}, kDetectionBytes, std::size_t{100000}}) {
    const Outcome latin = Convert(ascii + "M\xFCller;1000\nM\xFCller" + tail, Wage(), block);
    EXPECT_EQ(Encoding::kWindows1252, latin.summary.encoding->encoding);
    EXPECT_TRUE(latin.summary.encoding->guessed);
    EXPECT_TRUE(
        latin.out.ends_with("M\xFCller;1000;100;90;190;19;19;\n"
                            "M\xFCller;zw\xF6lf;;;;;;'zw\xF6lf' is not a valid floating point value.\n"))
        << block;
    // A character cut by the block's end, then UTF-8 after all.
    const Outcome utf8 = Convert(ascii + "M\xC3\xBCller" + tail, Wage(), block);
    EXPECT_EQ(Encoding::kUtf8, utf8.summary.encoding->encoding);
    EXPECT_TRUE(
        utf8.out.ends_with("M\xC3\xBCller;zw\xF6lf;;;;;;'zw\\xf6lf' is not a valid floating point value.\n"));
  }
  EXPECT_TRUE(Convert("Name;Lohn\nM\xFCller;1000\n", Wage(), 3).summary.encoding->guessed);
}

// UTF-16 without its mark, as some programs write it, is told by its
// zero bytes; its output has no mark either.
TEST(Table, Utf16WithoutMark) {
  const std::string text = "Name\tLohn\r\nAnna\t2000\r\n";
  std::string le, be;
  for (const char c : text) {
    le += {c, '\0'};
    be += {'\0', c};
  }
  const Outcome fromLe = Convert(le, Wage(), 3), fromBe = Convert(be, Wage(), 3);
  EXPECT_EQ(Encoding::kUtf16LE, fromLe.summary.encoding->encoding);
  EXPECT_EQ(Encoding::kUtf16BE, fromBe.summary.encoding->encoding);
  std::string expected;
  for (const char c :
       std::string("Name\tLohn\tSteuern\tSozialabgaben\tGesamt\tAnteil in %\tBalken\tFehler\r\n"
                   "Anna\t2000\t300\t170\t470\t23,5\t24\t\r\n"))
    expected += {c, '\0'};
  EXPECT_EQ(expected, fromLe.out);
}

// A row beyond the limit is reported in its place and not kept; the rows
// around it come out whole, and the converter holds no more than a row.
TEST(Table, RowBeyondTheLimitIsReportedNotKept) {
  const std::string huge = "Huge;\"" + std::string(kMaxRowBytes, 'x') + "\n\";1\r\n";
  const std::string input = "Name;Lohn\r\n" + huge + "Anna;2000\r\n";
  const Outcome o = Convert(input, Wage(), 65536);
  EXPECT_EQ(
      "Name;Lohn;Steuern;Sozialabgaben;Gesamt;Anteil in %;Balken;Fehler\r\n"
      ";;;;;;;Row longer than 1048576 bytes, not kept.\r\n"
      "Anna;2000;300;170;470;23,5;24;\r\n",
      o.out);
  EXPECT_EQ(1, o.status);
  EXPECT_EQ(2u, o.summary.rows);
  EXPECT_EQ(1u, o.summary.failed);
}

// An amount longer than any field of the window gives the line mode's
// error; one at the limit is read.
TEST(Table, AmountsEndAtTheLimit) {
  const std::string atLimit = std::string(steuer::kMaxAmountInputBytes - 1, ' ') + "5", over = " " + atLimit;
  TableOptions options = Wage();
  options.mode = Mode::kVat;
  const Outcome o = Convert("Preis\n" + over + "\n" + atLimit + "\n", options, 4096);
  EXPECT_EQ("Preis;MwSt;Fehler\n" + over + ";;Amount text longer than 32767 bytes.\n" + atLimit + ";1;\n",
            o.out);
}

// Options that name outright what would be told from the input.
TEST(Table, DelimiterEncodingAndHeaderAsNamed) {
  TableOptions options = Wage();
  options.delimiter = ',';
  options.header = Header::kAbsent;
  options.column.number = 2;
  EXPECT_EQ("Anna,\"2000,5\",\"300,075\",\"170,0425\",\"470,1175\",\"23,5\",23,\n",
            Convert("Anna,\"2000,5\"\n", options, 5).out);
  options = Wage();
  options.encoding = Encoding::kWindows1252;
  const Outcome o = Convert("Lohn\n\xC3\xBC\n", options, 5);  // UTF-8 ü read as two characters
  EXPECT_FALSE(o.summary.encoding->guessed);
  EXPECT_EQ(
      "Lohn;Steuern;Sozialabgaben;Gesamt;Anteil in %;Balken;Fehler\n"
      "\xC3\xBC;;;;;;'\xC3\xBC' is not a valid floating point value.\n",
      o.out);
  // A separator Windows-1252 cannot write is refused before anything is.
  options = Wage();
  options.format = steuer::AmountFormat(U'\u066B');
  const Outcome arabic = Convert("Lohn\nM\xFCller\n", options, 5);
  EXPECT_EQ(2, arabic.status);
  EXPECT_EQ("", arabic.out);
}

// Options that cannot work together are refused before anything is read:
// a thousands separator that is the decimal one would read 1,234 as 1234.
TEST(Table, OptionsThatContradictAreRefused) {
  for (const char32_t decimal : {U',', U'.'}) {
    TableOptions options = Wage();
    options.format = steuer::AmountFormat(decimal);
    options.thousands = decimal;
    StringSink sink;
    try {
      TableConverter converter(options, sink);
      ADD_FAILURE() << "accepted " << static_cast<int>(decimal);
    } catch (const TableError& e) {
      EXPECT_EQ(TableProblem::kOptions, e.problem);
    }
    options.thousands = decimal == U',' ? U'.' : U',';
    EXPECT_FALSE(CheckOptions(options));
  }
}

// A header below a title is found when it names the column within the
// first rows, and else named by its row; the rows above stay as they are.
TEST(Table, HeaderBelowTitleRows) {
  const std::string header = "Name;Lohn\n", data = "Anna;2000\n";
  const std::string results = ";Steuern;Sozialabgaben;Gesamt;Anteil in %;Balken;Fehler\n";
  std::string titles = "Lohnliste Januar\n";
  for (std::size_t i = 1; i < kHeaderSearchRows - 1; ++i) titles += "\n";
  EXPECT_EQ(titles + "Name;Lohn" + results + "Anna;2000;300;170;470;23,5;24;\n",
            Convert(titles + header + data, Wage(), 7).out);
  // Beyond the first rows, or below a row of two fields: not looked for.
  // The title then heads a table of one column, whose wider rows fail.
  const Outcome tooFar = Convert(titles + "\n" + header + data, Wage(), 7);
  EXPECT_EQ(1, tooFar.status);
  EXPECT_EQ(0u, tooFar.summary.layout->column);
  EXPECT_EQ(2, Convert("Lohnliste;Januar\n" + header + data, Wage(), 7).status);
  TableOptions options = Wage();
  options.headerRow = 2;
  options.column.name = "Betrag";
  EXPECT_EQ("Lohnliste;Januar\nName;Betrag" + results + "Anna;2000;300;170;470;23,5;24;\n",
            Convert("Lohnliste;Januar\nName;Betrag\n" + data, options, 3).out);
}

// Output goes out a block at a time, not only at the end.
TEST(Table, WrittenAsItIsRead) {
  std::string input = "Lohn\n";
  for (int i = 0; i < 100000; ++i) input += "2000\n";
  StringSink sink;
  TableConverter converter(Wage(), sink);
  for (std::size_t i = 0; i < input.size(); i += 65536)
    converter.Feed(std::string_view(input).substr(i, 65536));
  const int before = sink.writes;
  converter.Finish();
  EXPECT_GT(before, 10);
  EXPECT_EQ(100000u, converter.Summary().rows);
}

}  // namespace
}  // namespace table
