// SPDX-License-Identifier: MIT
// The C interface against the hand-worked tables and the list fixtures that
// the programs' own tests run, and its failures, misuse and threads.
#include <gtest/gtest.h>
#include <steuer.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/DataTables.h"
#include "common/ListCases.h"

namespace {

using Failure = std::unique_ptr<steuer_failure, decltype(&steuer_failure_free)>;

// One call's outcome. The text stays empty when the call succeeds.
struct Wage {
  steuer_kind kind;
  steuer_wage_result result;
  std::string text;  // the failure's
};

// Runs the call for one wage and checks on the way that a failure object comes back exactly when
// the kind is not STEUER_OK. The result starts zeroed, so a test may look at it after a failure
// too.
Wage WageOf(const std::string& text, uint32_t separator = ',') {
  Wage w{};
  steuer_failure* raw = nullptr;
  w.kind = steuer_wage_levies(text.data(), text.size(), separator, &w.result, &raw);
  // Owned from here on, so the failure is freed after its text has been copied into w.
  const Failure failure(raw, steuer_failure_free);
  if (failure) w.text = steuer_failure_text(failure.get());
  EXPECT_EQ(w.kind == STEUER_OK, failure == nullptr) << text;
  return w;
}

// Reads an expected number from a table through the library itself. The value starts as NaN, which
// equals nothing, so a failed read also fails the comparison it was meant for.
double Read(const std::string& text) {
  double value = NAN;
  EXPECT_EQ(steuer_read_amount(text.data(), text.size(), ',', &value, nullptr), STEUER_OK) << text;
  return value;
}

TEST(LibSteuer, WagesAsWorkedOutByHand) {
  // The columns are the wage, tax, social levies, total, the share's position and the share; the
  // last is empty where the wage has no share.
  for (const std::vector<std::string>& row : DataTable("wages.tsv")) {
    SCOPED_TRACE(row[0]);
    const Wage w = WageOf(row[0]);
    ASSERT_EQ(w.kind, STEUER_OK) << w.text;
    EXPECT_EQ(w.result.tax_text, row[1]);
    EXPECT_EQ(w.result.social_text, row[2]);
    EXPECT_EQ(w.result.total_text, row[3]);
    EXPECT_EQ(w.result.has_share, !row[5].empty());
    if (row[5].empty()) {
      EXPECT_STREQ(w.result.share_text, "");
      // Without a share there is no position or sentence to compare, and the numeric checks below
      // are passed over as well.
      continue;
    }
    EXPECT_EQ(w.result.share_position, std::stoi(row[4]));
    EXPECT_EQ(w.result.share_text, row[5] + "% des Lohnes sind Abgaben");
    // The numbers are the texts' values, as far as 15 digits tell them.
    EXPECT_DOUBLE_EQ(w.result.social, Read(row[2]));
    EXPECT_DOUBLE_EQ(w.result.total, Read(row[3]));
    // The tolerance is relative: for a share of 20 it is 2e-12. For a share of 0 it is 0, and the
    // two must be equal.
    EXPECT_NEAR(w.result.share, Read(row[5]), 1e-13 * std::fabs(w.result.share));
  }
}

TEST(LibSteuer, ValuesAreTheStoredDoubles) {
  // Exact comparison on purpose: 15 % of 2000.5 is 300.075 and 8.5 % is 170.0425, and the results
  // must be the same doubles as these literals, not neighbours a rounding step away.
  const Wage w = WageOf("2000,5");
  EXPECT_EQ(w.result.wage, 2000.5);
  EXPECT_EQ(w.result.tax, 300.075);
  EXPECT_EQ(w.result.social, 170.0425);
  EXPECT_EQ(WageOf("0").result.share, 0);
  EXPECT_EQ(WageOf("500").result.tax, 0);
}

// Many wages at once give, text for text, the kinds and the very bits of
// the call for one, over the hand-computed wages and the texts that fail,
// in a list longer than the call's pieces.
TEST(LibSteuer, ManyWagesAtOnceAsOneByOne) {
  std::vector<std::string> texts;
  for (const std::vector<std::string>& row : DataTable("wages.tsv")) texts.push_back(row[0]);
  for (const char* odd : {"", "abc", "1e400", "-1e400", "0", "-0", "-500", "1.5", "  2000", "nan", "1e-400"})
    texts.push_back(odd);
  // One byte over the limit, so the length is at fault and not the digits.
  texts.push_back(std::string(STEUER_MAX_AMOUNT_BYTES + 1, '1'));
  // Repeats the first 40 texts until there are 700. The index stays in range even for a short
  // table, because the list grows by one text a pass and so is longer than i.
  for (std::size_t i = 0; texts.size() < 700; ++i) texts.push_back(std::string(texts[i % 40]));
  std::vector<const char*> pointers;
  std::vector<size_t> sizes;
  // The pointers are taken once the list of texts is complete. A later push_back could move the
  // strings, and with them the short texts stored inside the string objects.
  for (const std::string& t : texts) pointers.push_back(t.data()), sizes.push_back(t.size());
  const std::size_t n = texts.size();
  std::vector<double> wage(n), tax(n), social(n), total(n), share(n);
  // Filled with -1, which no row below expects, so an entry the call leaves unwritten shows up.
  // The kinds start as STEUER_MISUSE for the same reason.
  std::vector<int32_t> position(n, -1);
  // Bare pointers into the vectors above, which must keep their size from here on.
  const steuer_wage_columns columns{wage.data(),  tax.data(),   social.data(),
                                    total.data(), share.data(), position.data()};
  std::vector<steuer_kind> kinds(n, STEUER_MISUSE);
  // The call as a whole succeeds although some rows fail; a row's own outcome stands in kinds.
  ASSERT_EQ(steuer_wage_levies_columns(pointers.data(), sizes.data(), n, ',', &columns, kinds.data()),
            STEUER_OK);
  // Comparing bit patterns lets NaN match NaN and tells -0 from 0, neither of which == on doubles
  // does.
  const auto bits = [](double x) { return std::bit_cast<uint64_t>(x); };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::size_t failed = 0, withoutShare = 0;
  for (std::size_t i = 0; i < n; ++i) {
    steuer_wage_numbers_result one;
    const steuer_kind kind = steuer_wage_levies_numbers(pointers[i], sizes[i], ',', &one, nullptr);
    ASSERT_EQ(kinds[i], kind) << i << ": " << texts[i].substr(0, 20);
    failed += kind != STEUER_OK;
    // The columns have no room for a flag, so a failed row is marked by NaN in its five numbers
    // and 0 as its position.
    if (kind != STEUER_OK) one = {nan, nan, nan, nan, nan, 0, 0};  // a failed row's numbers
    withoutShare += kind == STEUER_OK && !one.has_share;
    // A wage that is read but has no share keeps its other numbers and gets NaN in the share
    // column alone.
    const double oneShare = one.has_share ? one.share : nan;
    EXPECT_EQ(std::vector({bits(wage[i]), bits(tax[i]), bits(social[i]), bits(total[i]), bits(share[i])}),
              std::vector({bits(one.wage), bits(one.tax), bits(one.social), bits(one.total), bits(oneShare)}))
        << texts[i].substr(0, 20);
    EXPECT_EQ(position[i], one.has_share ? one.share_position : 0) << texts[i].substr(0, 20);
  }
  // These three guard the test itself: the list must hold failures and wages without a share, yet
  // more than half of it must succeed, or the loop would have compared little.
  EXPECT_GT(failed, 0u);
  EXPECT_GT(withoutShare, 0u);
  EXPECT_LT(failed, n / 2);
  // A separator no amount may hold: nothing is computed.
  EXPECT_EQ(steuer_wage_levies_columns(pointers.data(), sizes.data(), 1, '7', &columns, kinds.data()),
            STEUER_BAD_SEPARATOR);
  // With a count of 0 nothing is read or written, so null pointers are accepted; with a count of 1
  // the same null is misuse.
  EXPECT_EQ(steuer_wage_levies_columns(nullptr, nullptr, 0, ',', nullptr, nullptr), STEUER_OK);
  EXPECT_EQ(steuer_wage_levies_columns(nullptr, sizes.data(), 1, ',', &columns, kinds.data()), STEUER_MISUSE);
  // Leaving out one column is refused, too: a caller cannot pass null for numbers it does not
  // want.
  const steuer_wage_columns withoutTax{wage.data(),  nullptr,      social.data(),
                                       total.data(), share.data(), position.data()};
  EXPECT_EQ(steuer_wage_levies_columns(pointers.data(), sizes.data(), 1, ',', &withoutTax, kinds.data()),
            STEUER_MISUSE);
}

TEST(LibSteuer, VatAsWorkedOutByHand) {
  for (const std::vector<std::string>& row : DataTable("prices.tsv")) {
    steuer_vat_result r{};
    ASSERT_EQ(steuer_vat(row[0].data(), row[0].size(), ',', &r, nullptr), STEUER_OK) << row[0];
    EXPECT_EQ(r.vat_text, row[1]);
    // The VAT is known just to the digits of its text, so a few units in the last place are
    // allowed. The price has to be the very double its own text reads as.
    EXPECT_DOUBLE_EQ(r.vat, Read(row[1]));
    EXPECT_EQ(r.price, Read(row[0]));
  }
}

TEST(LibSteuer, FailuresCarryAKindAndTheProgramsText) {
  // The texts go in with their size, so a zero byte inside one is part of the amount, and messages
  // show it escaped as \x00. 1E308 and 2E308 lie on either side of the largest double, about
  // 1.8E308.
  struct Case {
    std::string text;
    uint32_t separator;
    steuer_kind kind;
    std::string message;
  } cases[] = {
      {"12a", ',', STEUER_BAD_AMOUNT, "'12a' is not a valid floating point value."},
      {"1\t5", ',', STEUER_BAD_AMOUNT, "'1\\t5' is not a valid floating point value."},
      {std::string("7\0", 2), ',', STEUER_BAD_AMOUNT, "'7\\x00' is not a valid floating point value."},
      {"1,5", '.', STEUER_BAD_AMOUNT, "'1,5' is not a valid floating point value."},
      {"1E308", ',', STEUER_OK, ""},
      {"2E308", ',', STEUER_OVERFLOW, "Floating point overflow."},
      {std::string(32768, '1'), ',', STEUER_TOO_LONG, "Amount text longer than 32767 bytes."},
      {"1", '5', STEUER_BAD_SEPARATOR,
       "the decimal separator must not be a digit, sign, E, e, blank, control or invisible character."},
      {"1", 0x200B, STEUER_BAD_SEPARATOR,
       "the decimal separator must not be a digit, sign, E, e, blank, control or invisible character."},
  };
  for (const Case& c : cases) {
    const Wage w = WageOf(c.text, c.separator);
    EXPECT_EQ(w.kind, c.kind) << c.text.substr(0, 20);
    // For the case that succeeds this checks that no message came back.
    EXPECT_EQ(w.text, c.message);
  }
  // Asked without a failure, the kind alone.
  steuer_wage_result r;
  EXPECT_EQ(steuer_wage_levies("x", 1, ',', &r, nullptr), STEUER_BAD_AMOUNT);
  // A null text with a size of 1 and a null result are reported as misuse instead of being
  // followed.
  EXPECT_EQ(steuer_wage_levies(nullptr, 1, ',', &r, nullptr), STEUER_MISUSE);
  EXPECT_EQ(steuer_wage_levies("1", 1, ',', nullptr, nullptr), STEUER_MISUSE);
  EXPECT_STREQ(steuer_kind_text(STEUER_INVALID_OP), "Invalid floating point operation.");
}

TEST(LibSteuer, AmountsReadAndWritten) {
  // The caller supplies the buffer, whose size is the library's constant. The text ends in a zero
  // byte that the returned size leaves out.
  char text[STEUER_AMOUNT_TEXT_SIZE];
  size_t size = 0;
  // Numbers are written with up to 15 significant digits and switch to an exponent at 1E15 and for
  // small values such as -1E-5. The last case rounds to a text beyond the largest double, so what
  // is written need not read back.
  struct Case {
    double value;
    uint32_t separator;
    const char* text;
  } cases[] = {
      {1234.5, ',', "1234,5"},
      {0.1, '.', "0.1"},
      {1e15, ',', "1E15"},
      {1.5e15, 0x066B, "1\u066B5E15"},  // Arabic decimal separator
      {-1e-5, ',', "-1E-5"},
      {1.0 / 3, ',', "0,333333333333333"},
      {-1.7976931348623157e308, ',', "-1,79769313486232E308"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(steuer_write_amount(c.value, c.separator, text, &size, nullptr), STEUER_OK);
    EXPECT_STREQ(text, c.text);
    // The size counts bytes, not characters: the Arabic separator takes two in UTF-8, so that text
    // of six characters has size 7.
    EXPECT_EQ(size, std::string(c.text).size());
  }
  // The two values without digits fail with different kinds: NaN as an invalid operation, an
  // infinity as an overflow.
  EXPECT_EQ(steuer_write_amount(NAN, ',', text, &size, nullptr), STEUER_INVALID_OP);
  EXPECT_EQ(steuer_write_amount(-INFINITY, ',', text, &size, nullptr), STEUER_OVERFLOW);
  double value = 0;
  // Blanks on both sides are skipped, and -1,5E2 is -1.5 times 100. The -150 is then kept to show
  // that the failing read below does not touch it.
  EXPECT_EQ(steuer_read_amount(" -1,5E2 ", 8, ',', &value, nullptr), STEUER_OK);
  EXPECT_EQ(value, -150);
  EXPECT_EQ(steuer_read_amount("1E400", 5, ',', &value, nullptr), STEUER_OVERFLOW);
  EXPECT_EQ(value, -150) << "a failure leaves the value as it was";
}

TEST(LibSteuer, SeparatorRule) {
  // Characters outside ASCII may separate, even one above U+FFFF such as the banknote sign.
  for (uint32_t c : {U',', U'.', U'\u066B', U'·', U'\U0001F4B6'})
    EXPECT_TRUE(steuer_usable_decimal_separator(c)) << c;
  // Besides what could be part of a number, this covers blanks, a control character, an invisible
  // one, a noncharacter and a value past the last code point, 0x10FFFF.
  for (uint32_t c : {U'5', U'-', U'e', U' ', U'\u00A0', U'\t', U'\u200B', U'\uFFFF', char32_t{0x110000}})
    EXPECT_FALSE(steuer_usable_decimal_separator(c)) << c;
  // The no-break space, refused just above as a decimal separator, may group thousands.
  EXPECT_TRUE(steuer_usable_thousands_separator(U'\u00A0'));
  EXPECT_FALSE(steuer_usable_thousands_separator(U'+'));
}

// A list through the interface, its output gathered.
struct ListRun {
  // The failure text, columns and candidates are filled by Note and stay empty for a list that
  // succeeds; the row counts are read from the list itself.
  steuer_kind kind = STEUER_OK;
  std::string output, failure;
  std::vector<std::string> columns;
  std::vector<size_t> candidates;
  uint64_t rows = 0, failed = 0;
};

// The writer handed to steuer_list_start, with the string to fill as its context. It may be called
// more than once, so it appends. Returning 0 tells the list to go on; anything else counts as a
// refusal.
int Gather(void* context, const char* bytes, size_t size) {
  static_cast<std::string*>(context)->append(bytes, size);
  return 0;
}

// Takes over the raw failure, which may be null, and copies its text, column names and candidates
// into the run, because the pointers into it end when it is freed on return.
void Note(ListRun& run, steuer_kind kind, steuer_failure* raw) {
  const Failure failure(raw, steuer_failure_free);
  run.kind = kind;
  if (!failure) return;
  run.failure = steuer_failure_text(failure.get());
  for (size_t i = 0; i < steuer_failure_column_count(failure.get()); ++i)
    run.columns.emplace_back(steuer_failure_column(failure.get(), i));
  for (size_t i = 0; i < steuer_failure_candidate_count(failure.get()); ++i)
    run.candidates.push_back(steuer_failure_candidate(failure.get(), i));
}

using List = std::unique_ptr<steuer_list, decltype(&steuer_list_free)>;

// A list worked out whole in one block, for its summary and hints.
List WorkedOut(steuer_mode mode, uint32_t decimal, const std::string& input, uint32_t thousands = 0) {
  List list(steuer_list_new(mode, decimal), steuer_list_free);
  // 0 stands for no thousands separator, and the option is then left unset rather than set to 0.
  if (thousands != 0) {
    EXPECT_EQ(steuer_list_set_thousands(list.get(), thousands), STEUER_OK);
  }
  std::string out;
  // The output goes to a local string and is dropped. The returned list is finished, and its
  // callers may ask it for counts and hints but not feed it again.
  EXPECT_EQ(steuer_list_start(list.get(), Gather, &out, nullptr), STEUER_OK);
  EXPECT_EQ(steuer_list_feed(list.get(), input.data(), input.size(), nullptr), STEUER_OK);
  EXPECT_EQ(steuer_list_finish(list.get(), nullptr), STEUER_OK);
  return list;
}

// Plays one fixture through the interface: its command line options become setter calls, and its
// input is fed in blocks of the given size. The outcome is returned, not checked, so tests can
// also use it for lists that must fail.
ListRun RunList(const ListCase& c, const std::string& input, size_t block) {
  const std::string separator = OptionValue(c, "separator"), thousands = OptionValue(c, "thousands"),
                    column = OptionValue(c, "column");
  auto codePoint = [](const std::string& s) {  // the fixtures' separators are ASCII or U+00A0
    return s == "\u00A0" ? 0xA0u : static_cast<uint32_t>(static_cast<unsigned char>(s[0]));
  };
  const List list(steuer_list_new(c.mode == "mwst" ? STEUER_VAT : STEUER_WAGE, codePoint(separator)),
                  steuer_list_free);
  if (!thousands.empty()) {
    EXPECT_EQ(steuer_list_set_thousands(list.get(), codePoint(thousands)), STEUER_OK);
  }
  // A column option made of digits alone is a number, so "3" picks by position; with any other
  // character in it, as in "Lohn 3", it is looked up as a name.
  if (!column.empty() && column.find_first_not_of("0123456789") == std::string::npos)
    steuer_list_set_column_number(list.get(), std::stoul(column));
  else if (!column.empty())
    steuer_list_set_column_name(list.get(), column.data(), column.size());
  ListRun run;
  steuer_failure* failure = nullptr;
  steuer_kind kind = steuer_list_start(list.get(), Gather, &run.output, &failure);
  // Stops at the first call that fails, so at most one failure is set and Note frees it. The last
  // block may be short: 10 bytes in blocks of 7 go in as 7 and 3. An empty input goes straight to
  // the finish.
  for (size_t at = 0; kind == STEUER_OK && at < input.size(); at += block)
    kind = steuer_list_feed(list.get(), input.data() + at, std::min(block, input.size() - at), &failure);
  if (kind == STEUER_OK) kind = steuer_list_finish(list.get(), &failure);
  Note(run, kind, failure);
  run.rows = steuer_list_rows(list.get());
  run.failed = steuer_list_failed(list.get());
  return run;
}

TEST(LibSteuerList, FixturesComeOutAsSteuerCliWritesThem) {
  for (const ListCase& c : ListCases()) {
    SCOPED_TRACE(c.name);
    const std::string input = c.Input();
    // Single bytes and blocks of 7 cut rows, quotes and multi-byte characters at awkward places;
    // size + 1 hands over the input in one piece. The output must not depend on it.
    for (size_t block : {size_t{1}, size_t{7}, input.size() + 1}) {
      const ListRun run = RunList(c, input, block);
      // The exit status the program would give: 2 when the list as a whole fails, 1 when it is
      // worked out but some rows fail, 0 otherwise.
      const int status = run.kind != STEUER_OK ? 2 : run.failed > 0 ? 1 : 0;
      EXPECT_EQ(status, c.status) << run.failure;
      const std::string expected =
          status == 2 ? "" : c.Expected();  // nothing of a list that cannot be worked out
      EXPECT_EQ(run.output, expected) << "blocks of " << block;
    }
  }
}

TEST(LibSteuerList, ColumnFailureNamesTheCandidates) {
  // Built by hand rather than taken from ListCases, since the failure's details are wanted here
  // and not just the status 2.
  const ListCase ambiguous{"ambiguous", "ambiguous.csv", "lohn", 2, {"--separator=,"}};
  const ListRun run = RunList(ambiguous, ambiguous.Input(), 4096);
  EXPECT_EQ(run.kind, STEUER_LIST_COLUMN);
  EXPECT_FALSE(run.failure.empty());
  // The failure lists the columns of the table, and the candidates pick out the two that fit
  // equally well.
  EXPECT_GE(run.columns.size(), 2u);
  EXPECT_EQ(run.candidates.size(), 2u);
}

TEST(LibSteuerList, OptionsAreCheckedOnceAndTheListEnds) {
  steuer_list* list = steuer_list_new(STEUER_VAT, ',');
  std::string out;
  // The setter accepts a comma although it is the decimal separator as well. The two are compared
  // at the start, so the order in which options are set does not matter.
  EXPECT_EQ(steuer_list_set_thousands(list, ','), STEUER_OK);
  steuer_failure* failure = nullptr;
  EXPECT_EQ(steuer_list_start(list, Gather, &out, &failure), STEUER_LIST_OPTIONS);
  // No full stop after a comma, as the window's boxes have it.
  EXPECT_STREQ(steuer_failure_text(failure),
               "the thousands separator must differ from the decimal separator ,");
  steuer_failure_free(failure);
  // A start that failed does not leave the list open: feeding it is misuse, and so is changing the
  // option to a good value and hoping to go on.
  EXPECT_EQ(steuer_list_feed(list, "Preis\n1\n", 8, nullptr), STEUER_MISUSE);
  EXPECT_EQ(steuer_list_set_thousands(list, '.'), STEUER_MISUSE) << "options are set before the start";
  steuer_list_free(list);
  // A new list, fed without a start, gives the same kind of failure.
  list = steuer_list_new(STEUER_VAT, ',');
  EXPECT_EQ(steuer_list_feed(list, "Preis\n1\n", 8, &failure), STEUER_MISUSE);
  EXPECT_STREQ(steuer_failure_text(failure),
               "invalid call: a null pointer, an argument out of its range, or a list used before its start "
               "or after its end.");
  steuer_failure_free(failure);
  steuer_list_free(list);
  EXPECT_EQ(steuer_list_set_delimiter(nullptr, ';'), STEUER_MISUSE);
}

TEST(LibSteuerList, AWriterThatRefusesStopsTheList) {
  steuer_list* list = steuer_list_new(STEUER_VAT, ',');
  int calls = 0;
  // Returns the number of calls so far, which is 1 or more and therefore a refusal each time. The
  // lambda captures nothing, so it converts to the plain function pointer the interface takes; its
  // counter travels as the context.
  const steuer_write_fn refuse = [](void* context, const char*, size_t) {
    return ++*static_cast<int*>(context);
  };
  ASSERT_EQ(steuer_list_start(list, refuse, &calls, nullptr), STEUER_OK);
  steuer_failure* failure = nullptr;
  // Ten bytes with a complete row are accepted, because the output is held back until the finish,
  // where the refusal then shows.
  EXPECT_EQ(steuer_list_feed(list, "Preis\n100\n", 10, &failure), STEUER_OK) << "nothing written yet";
  EXPECT_EQ(steuer_list_finish(list, &failure), STEUER_WRITE_FAILED);
  EXPECT_STREQ(steuer_failure_text(failure), "the output could not be written.");
  // After the refusal the writer is not tried again, and the list has ended: a second finish is
  // misuse.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(steuer_list_finish(list, nullptr), STEUER_MISUSE);
  steuer_failure_free(failure);
  steuer_list_free(list);
}

TEST(LibSteuerList, SummaryAndHints) {
  steuer_list* list = steuer_list_new(STEUER_WAGE, ',');
  std::string out;
  ASSERT_EQ(steuer_list_start(list, Gather, &out, nullptr), STEUER_OK);
  // Before any input the encoding is an empty string, not a null pointer.
  EXPECT_STREQ(steuer_list_encoding(list), "");
  // The byte F6 cannot occur in UTF-8 and is an ö in Windows-1252, which is how the encoding comes
  // to be guessed.
  const std::string input = "Lohn\n1.234,5\n2.000,0\nzw\xf6lf\n";
  ASSERT_EQ(steuer_list_feed(list, input.data(), input.size(), nullptr), STEUER_OK);
  ASSERT_EQ(steuer_list_finish(list, nullptr), STEUER_OK);
  EXPECT_EQ(steuer_list_rows(list), 3u);
  // The three rows fail, the header not being counted. Two have a point that no option names as a
  // thousands separator, the third is a word. So the hint counts 2 rows that would read with the
  // point named.
  EXPECT_EQ(steuer_list_failed(list), 3u);
  EXPECT_STREQ(steuer_list_encoding(list), "Windows-1252");
  EXPECT_TRUE(steuer_list_encoding_guessed(list));
  uint32_t character = 0, thousands = 0;
  EXPECT_EQ(steuer_list_hint(list, STEUER_HINT_THOUSANDS, &character, &thousands), 2u);
  EXPECT_EQ(character, U'.');
  steuer_list_free(list);
}

// A column saved as currency fails on every row; the amounts that would
// read without it, as they stand or as another hint would read them, are
// counted as such, and under no other hint.
TEST(LibSteuerList, AmountsWithACurrency) {
  // In the first list F reads and the other six fail. A, B and C are amounts once the currency is
  // taken off; D has more text after it, E is a word that merely begins like one, and G has no
  // number, which leaves 3.
  const struct {
    uint32_t decimal;
    std::string input;
    uint64_t failed, currency;
  } cases[] = {
      {',', "Name;Lohn\nA;2.000,00 kr.\nB;kr 1 500,00\nC;-kr 100\nD;12 kr x\nE;krank\nF;2000\nG;zwei kr\n", 6,
       3},
      {'.', "Name;Lohn\nA;2.000,00 kr\nB;1500,50 kr\n", 2, 2},  // with the other decimal separator
      {'.', "Name,Lohn\nA,\"$2,000.00\"\nB,\u20ac 12.50\n", 2, 2},
  };
  for (const auto& c : cases) {
    const List worked = WorkedOut(STEUER_WAGE, c.decimal, c.input);
    const steuer_list* list = worked.get();
    EXPECT_EQ(steuer_list_failed(list), c.failed) << c.input;
    // Set to 1 beforehand, so the zeros expected below must have been written by the call: this
    // hint has no separator to suggest.
    uint32_t character = 1, thousands = 1;
    EXPECT_EQ(steuer_list_hint(list, STEUER_HINT_CURRENCY, &character, &thousands), c.currency) << c.input;
    EXPECT_EQ(character, 0u);
    EXPECT_EQ(thousands, 0u);
    // The call may also be made for the count alone, with null for both characters.
    for (const steuer_hint other : {STEUER_HINT_OTHER_DECIMAL, STEUER_HINT_THOUSANDS})
      EXPECT_EQ(steuer_list_hint(list, other, nullptr, nullptr), 0u) << c.input;
  }
}

// A total row under the wages is computed as any row; it is counted when
// its levies, those of the sum, are not the sum of the rows' levies (they
// are where every wage lies in the top bracket). Totals by hand: 1000 ->
// 190, 2000 -> 470, 3000 -> 705; 500 -> 50, 800 -> 152, 1300 -> 247;
// 4300 -> 1010.5 against 862.
TEST(LibSteuerList, TotalRowsUnderTheWages) {
  // In the first case the rows' levies are 190 + 470 = 660 and the sum's are 705, so the row is
  // counted. In the list with groups, Gesamt is set against 190 + 470 + 50 + 152 = 862, the
  // persons' rows without the subtotals. The amounts with cents have no exact doubles, yet their
  // sum must be recognised, while one cent off must not.
  const struct {
    steuer_mode mode;
    uint32_t decimal;
    std::string input;
    uint64_t totals;
  } cases[] = {
      {STEUER_WAGE, ',', "Name;Lohn\nA;1000\nB;2000\nSumme;3000\n", 1},
      {STEUER_WAGE, ',', "Name;Lohn\nA;1000\nB;2000\n;3000\n", 1},  // nothing beside the amount
      {STEUER_WAGE, '.', "Name,Lohn\nA,1000.10\nB,2000.20\n\"Total:\",3000.30\n", 1},
      {STEUER_WAGE, ',',
       "Abt;Name;Lohn\nX;A;1000\nX;B;2000\nSumme X;;3000\nY;C;500\nY;D;800\nSumme Y;;1300\n"
       "Gesamt;;4300\n",
       3},
      {STEUER_WAGE, ',', "Name;Lohn\nA;1600\nB;2000\nSumme;3600\n", 0},     // all in the top bracket
      {STEUER_WAGE, ',', "Name;Lohn\nA;1000\nB;1000\nC;2000\n", 0},         // a person's wage
      {STEUER_WAGE, ',', "Name;Lohn\nA;1000\nB;2000\nSumme;2500\n", 0},     // not their sum
      {STEUER_WAGE, ',', "Name;Lohn\nA;1000\nB;2000\nSumme;3000,01\n", 0},  // a cent off
      {STEUER_WAGE, ',', "Name;Lohn\nA;1000\nSumme;1000\n", 0},             // one row is no sum
      {STEUER_WAGE, ',', "Name;Lohn\nA;1000\nB;zwei\nC;2000\nSumme;3000\n", 1},
      {STEUER_WAGE, ',', "Lohn\n1000\n2000\n3000\n", 0},  // one column: nothing tells
      {STEUER_VAT, ',', "Name;Preis\nA;100\nB;200\nSumme;300\n", 0},
  };
  for (const auto& c : cases) {
    const List list = WorkedOut(c.mode, c.decimal, c.input);
    uint32_t character = 1, thousands = 1;
    // Totals carry no separator either, so both characters must be overwritten with 0.
    EXPECT_EQ(steuer_list_hint(list.get(), STEUER_HINT_TOTALS, &character, &thousands), c.totals) << c.input;
    EXPECT_EQ(character, 0u);
    EXPECT_EQ(thousands, 0u);
  }
}

// Amounts read as "2.000" is read may have been thousands; one written
// otherwise in the list, or a thousands separator named, says not.
TEST(LibSteuerList, AmountsThatMayBeThousands) {
  // The pattern is up to three digits, the decimal separator and exactly three more. 900 does not
  // fit but contradicts nothing, so the first list counts 2. 1500.50, 0.125 and 2.0000 cannot be
  // grouped thousands, and one such amount silences the hint for the whole list.
  const struct {
    uint32_t decimal, thousandsNamed;
    std::string input;
    uint64_t rows;
    uint32_t character;
  } cases[] = {
      {'.', 0, "Name;Lohn\nA;2.000\nB;-12.250\nC;900\n", 2, ','},
      {',', 0, "Name;Lohn\nA;2,000\nB; 999,999 \n", 2, '.'},
      {'.', 0, "Name;Lohn\nA;2.000\nB;zwei\nC;3.500\n", 2, ','},  // a failed amount says nothing
      {'.', 0, "Name;Lohn\nA;2.000\nB;1500.50\nC;3.500\n", 0, 0},
      {'.', 0, "Name;Lohn\nA;0.125\nB;2.000\n", 0, 0},
      {'.', 0, "Name;Lohn\nA;2.0000\nB;2.000\n", 0, 0},
      {',', '.', "Name;Lohn\nA;2,000\n", 0, 0},
      {',', 0, "Name;Lohn\nA;2000\n", 0, 0},
  };
  for (const auto& c : cases) {
    const List worked = WorkedOut(STEUER_WAGE, c.decimal, c.input, c.thousandsNamed);
    const steuer_list* list = worked.get();
    uint32_t character = 0, thousands = 0;
    EXPECT_EQ(steuer_list_hint(list, STEUER_HINT_GROUPS, &character, &thousands), c.rows) << c.input;
    EXPECT_EQ(character, c.character) << c.input;
    // The hint proposes swapping roles: the decimal separator in use becomes the thousands
    // separator, and character names the one to use for decimals.
    EXPECT_EQ(thousands, c.rows != 0 ? c.decimal : 0) << c.input;
  }
}

// Threads share nothing: each gets what one thread alone gets.
TEST(LibSteuer, ThreadsComputeAlike) {
  const std::vector<std::vector<std::string>> wages = DataTable("wages.tsv");
  std::vector<std::string> alone;
  // The reference texts, computed with a comma before the other threads exist.
  for (const auto& row : wages) alone.push_back(WageOf(row[0]).result.share_text);
  std::vector<std::thread> threads;
  // One counter per thread, so no lock is needed; they are read after the joins.
  std::vector<int> mismatches(4);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // t is captured by value, as the loop changes it while the threads run. The rest is captured
      // by reference and outlives them because of the joins below.
      for (int round = 0; round < 200; ++round)
        for (std::size_t i = 0; i < wages.size(); ++i) {
          steuer_wage_result r;
          // Even threads use another separator at the same time, so a separator kept in shared
          // state would disturb the odd ones. Just the odd ones are compared, as the reference
          // texts were made with a comma.
          steuer_wage_levies(wages[i][0].data(), wages[i][0].size(), t % 2 ? ',' : 0x066B, &r, nullptr);
          if (t % 2 && alone[i] != r.share_text) ++mismatches[t];
        }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
