// SPDX-License-Identifier: MIT
// End-to-end tests of steuer-cli's contract, running the built program.
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/AmountFormat.h"
#include "common/ListCases.h"
#include "common/LocaleEnvironments.h"
#include "identity/Identity.h"

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs steuer-cli with a clean environment plus `env` (e.g. "LANG=C"),
// `input` as its standard input unless `stdinFrom` names another file, and
// its standard output captured unless `stdoutTo` redirects it (as in ">&-").
Result RunCli(const std::vector<std::string>& args, const std::string& env = "LANG=de_DE.UTF-8",
              const std::string& input = "", const std::string& stdinFrom = "",
              const std::string& stdoutTo = "") {
  // Unique per process and call: ctest runs tests in parallel.
  static int calls = 0;
  const std::string base =
      ::testing::TempDir() + "cli_" + std::to_string(getpid()) + "_" + std::to_string(++calls);
  const std::string in = base + "_in", out = base + "_out", err = base + "_err";
  std::ofstream(in, std::ios::binary) << input;
  std::string command = "env -i " + env + " " STEUER_CLI_LAUNCHER " " + Quote(STEUER_CLI);
  for (const std::string& a : args) command.append(" ").append(Quote(a));
  command += " <" + (stdinFrom.empty() ? in : stdinFrom) + " 2>" + err;
  command += stdoutTo.empty() ? " >" + out : " " + stdoutTo;
  const int raw = std::system(command.c_str());
  Result result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
  for (const std::string& file : {in, out, err}) std::remove(file.c_str());
  return result;
}

TEST(SteuerCli, WageAmountsAsArguments) {
  const Result r = RunCli({"lohn", "2000", "-100", "0", "abc", " 7 "});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      "300\t170\t470\t24\t23,5% des Lohnes sind Abgaben\n"
      "keine Steuern\t-10\t-10\t10\t10% des Lohnes sind Abgaben\n"
      "keine Steuern\t0\t0\t\t\n"
      "error\t'abc' is not a valid floating point value.\n"
      "keine Steuern\t0,7\t0,7\t10\t10% des Lohnes sind Abgaben\n",
      r.out);
  EXPECT_EQ("", r.err);
}

// A list given without --table fails as an amount, as any text would; the
// clerk is told once how a list is read.
TEST(SteuerCli, ListGivenAsAnAmount) {
  const std::string list = ListFolder() + "prices.csv";
  const Result r = RunCli({"mwst", list, "10", list});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("error\t'" + list + "' is not a valid floating point value.\n2\nerror\t'" + list +
                "' is not a valid floating point value.\n",
            r.out);
  EXPECT_EQ("steuer-cli: " + list + ": is a file, not an amount: give --table to compute its rows\n", r.err);
  EXPECT_EQ("", RunCli({"mwst", ListFolder()}).err);  // a folder is no list
}

TEST(SteuerCli, VatFromStandardInputWithCrlfAndLastLineWithoutNewline) {
  const Result r = RunCli({"mwst"}, "LANG=de_DE.UTF-8", "100\r\n19,99\n\t5\n1E309\n\n-50");
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      "20\n3,998\n"
      "error\t'\\t5' is not a valid floating point value.\n"
      "error\tFloating point overflow.\n"
      "error\t'' is not a valid floating point value.\n"
      "-10\n",
      r.out);
}

// Records of every length, many times over: the output goes out in
// buffers, and every record comes out whole wherever one ends.
TEST(SteuerCli, ManyRecordsComeOutWhole) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2000", "300\t170\t470\t24\t23,5% des Lohnes sind Abgaben\n"},
      {"-100", "keine Steuern\t-10\t-10\t10\t10% des Lohnes sind Abgaben\n"},
      {"0", "keine Steuern\t0\t0\t\t\n"},
      {"abc", "error\t'abc' is not a valid floating point value.\n"},
      {"1E309", "error\tFloating point overflow.\n"},
      {"1500,5", "225,075\t127,5425\t352,6175\t24\t23,5% des Lohnes sind Abgaben\n"},
  };
  std::string input, expected;
  for (int i = 0; i < 10'007; ++i) {  // a prime count: buffers end at every offset of a record
    const auto& [amount, record] = cases[static_cast<std::size_t>(i) % cases.size()];
    input += amount + "\n";
    expected += record;
  }
  const Result r = RunCli({"lohn"}, "LANG=de_DE.UTF-8", input);
  EXPECT_EQ(1, r.status);
  EXPECT_TRUE(r.out == expected) << r.out.size() << " bytes, " << expected.size() << " expected";
}

// Every byte of a rejected text comes back, one record per line: control
// characters and the backslash as C escapes.
TEST(SteuerCli, EchoedTextIsEscapedIntoOneLine) {
  using namespace std::string_literals;
  const std::string tail = "' is not a valid floating point value.\n";
  const Result fromInput = RunCli({"mwst"}, "LANG=C", "12\0 3\n\x01\x1f\x7f\\\t\r\n\xc3\xa4\\x41\n"s);
  EXPECT_EQ(
      "error\t'12\\x00 3" + tail + "error\t'\\x01\\x1f\\x7f\\\\\\t" + tail + "error\t'\xc3\xa4\\\\x41" + tail,
      fromInput.out);
  // Bytes that are not UTF-8 (Latin-1, a lone continuation byte, a
  // truncated or overlong sequence, a surrogate) are escaped one by one;
  // valid characters of every length pass.
  const Result latin1 = RunCli(
      {"mwst"}, "LANG=C", "M\xfcller\n\x80\xe2\x82\n\xc0\xae\xed\xa0\x80\xf0\x9f\x92\xb6\xe2\x82\xac\n"s);
  EXPECT_EQ("error\t'M\\xfcller" + tail + "error\t'\\x80\\xe2\\x82" + tail +
                "error\t'\\xc0\\xae\\xed\\xa0\\x80\xf0\x9f\x92\xb6\xe2\x82\xac" + tail,
            latin1.out);
  const Result fromArguments = RunCli({"lohn", "1\n2", "\r", "7"}, "LANG=C");
  EXPECT_EQ("error\t'1\\n2" + tail + "error\t'\\r" + tail +
                "keine Steuern\t0.7\t0.7\t10\t10% des Lohnes sind Abgaben\n",
            fromArguments.out);
}

const std::string kTooLong = "error\tAmount text longer than 32767 bytes.\n";
const std::string kNotValid = "' is not a valid floating point value.\n";

// An amount of up to 32767 bytes is read and echoed whole; a longer one,
// from a line or an argument, gives one record, and the next line is read.
TEST(SteuerCli, AmountsEndAtTheLimit) {
  const std::string limit(32767, 'x'), over(32768, 'x');
  const Result lines =
      RunCli({"mwst"}, "LANG=C", limit + "\n" + over + "\n100\n" + limit + "\r\n" + over + "\r\n" + over);
  EXPECT_EQ(1, lines.status);
  EXPECT_TRUE(lines.out == "error\t'" + limit + kNotValid + kTooLong + "20\n" + "error\t'" + limit +
                               kNotValid + kTooLong + kTooLong)
      << lines.out.size() << " bytes";
  const Result arguments = RunCli({"mwst", over, "100", limit});
  EXPECT_EQ(1, arguments.status);
  EXPECT_TRUE(arguments.out == kTooLong + "20\n" + "error\t'" + limit + kNotValid) << arguments.out.size();
}

// Runs a shell command; returns its status and the peak memory, in bytes,
// of the shell and every process it waited for.
std::pair<int, double> StatusAndPeakOf(const std::string& command) {
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return {-1, 0};
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return {-1, 0};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, static_cast<double>(usage.ru_maxrss) * 1024};
}

// A filter holds its memory whatever it reads: a line of 400 MB, far beyond
// the address space it is allowed, gives one record, and the next line is
// read. Before the limit, such a line ended in std::bad_alloc and abort().
TEST(SteuerCli, EndlessLineInBoundedMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
  if (std::string_view(STEUER_CLI_LAUNCHER) != "")
    GTEST_SKIP() << "the emulator reserves its own address space";
  const std::string out = ::testing::TempDir() + "cli_endless_" + std::to_string(getpid());
  const std::string command =
      "ulimit -v 262144; { head -c 400000000 /dev/zero; printf '\\n100\\n'; } | env -i LANG=C " +
      Quote(STEUER_CLI) + " mwst >" + out;
  const auto [status, peak] = StatusAndPeakOf(command);
  EXPECT_EQ(1, status);
  EXPECT_EQ(kTooLong + "20\n", ReadFile(out));
  EXPECT_LT(peak, 64e6) << "peak " << peak / 1e6 << " MB";
  std::filesystem::remove(out);
}

// Memory that cannot be had ends the program with a message and status 3,
// never with abort(). Allocations of 60,000 bytes or more fail here, such
// as the output's buffer.
TEST(SteuerCli, OutOfMemoryEndsWithStatus3) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer must be the first library loaded";
#endif
  if (std::string_view(STEUER_CLI_LAUNCHER) != "") GTEST_SKIP() << "the library is built for this machine";
  const Result r =
      RunCli({"mwst", "100"}, "LANG=C LD_PRELOAD=" STEUER_FAILING_MALLOC " STEUER_MALLOC_LIMIT=60000");
  EXPECT_EQ(3, r.status);
  EXPECT_EQ("steuer-cli: out of memory\n", r.err);
  EXPECT_EQ("", r.out);
}

// A result that could not be written or an input that could not be read
// is never reported as success.
TEST(SteuerCli, ReadAndWriteErrorsEndWithStatus3) {
  const std::string wage = "300\t170\t470\t24\t23,5% des Lohnes sind Abgaben\n";
  struct Case {
    std::vector<std::string> args;
    std::string stdinFrom, stdoutTo, message;
  } const cases[] = {
      {{"lohn", "2000"}, "", ">/dev/full", "steuer-cli: write error: No space left on device\n"},
      {{"lohn", "2000"}, "", ">&-", "steuer-cli: write error: Bad file descriptor\n"},
      {{"--help"}, "", ">/dev/full", "steuer-cli: write error: No space left on device\n"},
      {{"lohn"}, "/", "", "steuer-cli: read error: Is a directory\n"},
  };
  for (const Case& c : cases) {
    const Result r = RunCli(c.args, "LANG=de_DE.UTF-8", "", c.stdinFrom, c.stdoutTo);
    EXPECT_EQ(3, r.status) << c.stdoutTo << c.stdinFrom;
    EXPECT_EQ(c.message, r.err);
    EXPECT_EQ("", r.out);
  }
}

// An input that is the very file standard output writes is refused and the
// file kept: with ">>" the output would be read again without end (a file
// size limit stops a slip here before it fills the disk), with ">" the
// shell has emptied it, which must not pass for an empty list.
TEST(SteuerCli, InputThatIsTheOutputIsRefused) {
  const std::string file = ::testing::TempDir() + "cli_same_" + std::to_string(getpid());
  const std::string table = "Name;Lohn\nAnna;2000\nBo;100\n";
  rlimit saved{};
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
  const rlimit limited{1 << 20, saved.rlim_max};
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
  struct Case {
    std::vector<std::string> args;
    std::string stdinFrom, stdoutTo, message, kept;
  } const cases[] = {
      {{"lohn", "--table", file}, "", ">>" + file, file + ": is also standard output", table},
      {{"lohn", "--table"}, file, ">>" + file, "standard input: is also standard output", table},
      {{"lohn"}, file, ">>" + file, "standard input is also standard output", table},
      {{"lohn", "--table", file}, "", ">" + file, file + ": is also standard output", ""},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary) << table;
    const Result r = RunCli(c.args, "LANG=de_DE.UTF-8", "", c.stdinFrom, c.stdoutTo);
    EXPECT_EQ(2, r.status) << c.stdoutTo << " " << c.args.size();
    EXPECT_EQ("steuer-cli: " + c.message + ": write the results to another file\n", r.err);
    EXPECT_EQ(c.kept, ReadFile(file));
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::remove(file.c_str());
}

TEST(SteuerCli, ExitStatusAndEmptyInput) {
  EXPECT_EQ(0, RunCli({"mwst", "100"}).status);
  const Result empty = RunCli({"lohn"});
  EXPECT_EQ(0, empty.status);
  EXPECT_EQ("", empty.out);
  const Result help = RunCli({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("Usage: steuer-cli"));
}

// A usage error names the fault in one line and points to --help.
TEST(SteuerCli, UsageErrors) {
  const std::string hint = "Try 'steuer-cli --help' for more information.\n";
  const std::string badSeparator =
      "steuer-cli: --separator must not be a digit, sign, E, e, blank, control or invisible character\n";
  const std::string notOneCharacter = "steuer-cli: --separator needs exactly one character\n";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "steuer-cli: missing mode lohn or mwst\n"},
      {{"--"}, "steuer-cli: missing mode lohn or mwst\n"},
      {{"steuer"}, "steuer-cli: unknown mode steuer\n"},
      {{"--verbose", "lohn"}, "steuer-cli: unrecognized option '--verbose'\n"},
      {{"-x", "lohn"}, "steuer-cli: invalid option -- 'x'\n"},
      {{"-5", "lohn"}, "steuer-cli: invalid option -- '5'\n"},
      {{"--help=no"}, "steuer-cli: option '--help' doesn't allow an argument\n"},
      {{"--separator"}, "steuer-cli: option '--separator' requires an argument\n"},
      {{"--separator=", "lohn"}, notOneCharacter},
      {{"--separator=ab", "lohn"}, notOneCharacter},
      {{"--separator", "ab", "lohn"}, notOneCharacter},
      {{"--separator=\xe0\x80\xae", "lohn"}, notOneCharacter},  // "." as an overlong encoding
      {{"--separator=\xed\xa0\x80", "mwst"}, notOneCharacter},  // U+D800, a surrogate
      // Separators that a number or the layout could contain.
      {{"--separator=0", "mwst"}, badSeparator},
      {{"--separator=9", "mwst"}, badSeparator},
      {{"--separator=+", "mwst"}, badSeparator},
      {{"--separator=-", "mwst"}, badSeparator},
      {{"--separator=E", "mwst"}, badSeparator},
      {{"--separator=e", "mwst"}, badSeparator},
      {{"--separator= ", "mwst"}, badSeparator},
      {{"--separator=\t", "mwst"}, badSeparator},
      {{"--separator=\n", "mwst"}, badSeparator},
      {{"--separator=\x7f", "mwst"}, badSeparator},
      {{"--separator=\xc2\x85", "mwst"}, badSeparator},  // U+0085, a C1 control
      // Invisible, or a blank that would pass for a thousands gap.
      {{"--separator=\xe2\x80\x8b", "mwst"}, badSeparator},  // U+200B zero width space
      {{"--separator=\xc2\xa0", "mwst"}, badSeparator},      // U+00A0 no-break space
      {{"--separator=\xe2\x80\xaf", "mwst"}, badSeparator},  // U+202F narrow no-break space
      {{"--separator=\xc2\xad", "mwst"}, badSeparator},      // U+00AD soft hyphen
      {{"--separator=\xef\xbb\xbf", "mwst"}, badSeparator},  // U+FEFF
      // Table options need --table and usable values.
      {{"lohn", "--column=2"},
       "steuer-cli: --column, --delimiter, --thousands, --header, --no-header, "
       "--header-row and --encoding need --table\n"},
      {{"lohn", "--table", "--delimiter=|"}, "steuer-cli: --delimiter must be ';', ',' or 'tab'\n"},
      {{"lohn", "--table", "--encoding=latin9"},
       "steuer-cli: unknown encoding 'latin9' (utf-8, utf-16le, utf-16be or windows-1252)\n"},
      {{"lohn", "--table", "--column=0"}, "steuer-cli: --column counts from 1\n"},
      {{"lohn", "--table", "--no-header", "--column=Lohn"},
       "steuer-cli: --column=NAME needs a header; with --no-header give its number\n"},
      {{"--separator=,", "lohn", "--table", "--thousands=,"},
       "steuer-cli: the thousands separator must differ from the decimal separator ,\n"},
      {{"--separator=.", "lohn", "--table", "--thousands=."},
       "steuer-cli: the thousands separator must differ from the decimal separator .\n"},
      {{"lohn", "--table", "--header-row=0"}, "steuer-cli: --header-row needs a row's number, from 1\n"},
      {{"lohn", "--table", "--header-row=x"}, "steuer-cli: --header-row needs a row's number, from 1\n"},
      {{"lohn", "--table", "--no-header", "--header-row=2"},
       "steuer-cli: --header-row and --no-header contradict each other\n"},
      {{"lohn", "--table", "--thousands=5"},
       "steuer-cli: --thousands must not be a digit, sign, E, e, control or invisible character\n"},
  };
  for (const auto& [args, complaint] : cases) {
    const Result r = RunCli(args);
    EXPECT_EQ(2, r.status) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(complaint + hint, r.err);
    EXPECT_EQ("", r.out);
  }
}

// Options as in GNU tools: "--" ends them, before or right after the mode;
// an amount after the mode may begin with "-".
TEST(SteuerCli, OptionForms) {
  const std::string minusFive = "keine Steuern\t-0,5\t-0,5\t10\t10% des Lohnes sind Abgaben\n";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"lohn", "-5"}, minusFive},
      {{"--", "lohn", "-5"}, minusFive},
      {{"lohn", "--", "-5"}, minusFive},
      {{"--separator", ".", "mwst", "19.99"}, "3.998\n"},
      {{"--separator=.", "--", "mwst", "19.99"}, "3.998\n"},
      {{"--version"},
       "steuer-cli " STEUER_VERSION
       "\nCopyright (c) 2026 Kelvora\nLicense MIT: <https://opensource.org/licenses/MIT>\n"},
      // --version ends the reading as --help does.
      {{"--version", "--bogus"},
       "steuer-cli " STEUER_VERSION
       "\nCopyright (c) 2026 Kelvora\nLicense MIT: <https://opensource.org/licenses/MIT>\n"},
      // Long options after the mode, as GNU tools read them.
      {{"mwst", "--separator=,", "19,99"}, "3,998\n"},
      {{"lohn", "-5", "--sep", "."}, "keine Steuern\t-0.5\t-0.5\t10\t10% des Lohnes sind Abgaben\n"},
  };
  for (const auto& [args, out] : cases) {
    const Result r = RunCli(args);
    EXPECT_EQ(0, r.status) << args[0];
    EXPECT_EQ(out, r.out) << args[0];
    EXPECT_EQ("", r.err) << args[0];
  }
  EXPECT_EQ(RunCli({"--help"}).out, RunCli({"-h"}).out);
  // After the "--" that ends the options, another is an amount.
  EXPECT_EQ(minusFive + "error\t'--' is not a valid floating point value.\n",
            RunCli({"--", "lohn", "-5", "--"}).out);
  EXPECT_EQ("error\t'--' is not a valid floating point value.\n" + minusFive,
            RunCli({"--", "lohn", "--", "-5"}).out);
}

// A writer that waits for each answer before it sends the next line (a
// coprocess, a spreadsheet macro) gets it while standard input stays open.
TEST(SteuerCli, AnswersEachLineBeforeTheInputEnds) {
  int toCli[2], fromCli[2];
  ASSERT_EQ(0, pipe(toCli));
  ASSERT_EQ(0, pipe(fromCli));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toCli[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromCli[1], STDOUT_FILENO);
  for (int fd : {toCli[0], toCli[1], fromCli[0], fromCli[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  const std::string command = "exec env -i LANG=C " STEUER_CLI_LAUNCHER " " + Quote(STEUER_CLI) + " mwst";
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(0, posix_spawn(&child, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ));
  posix_spawn_file_actions_destroy(&actions);
  close(toCli[0]);
  close(fromCli[1]);

  // Reads one answer line; the limit only ends a hung run.
  const auto answer = [&] {
    std::string line;
    char c = 0;
    pollfd ready{fromCli[0], POLLIN, 0};
    while (line.empty() || line.back() != '\n') {
      if (poll(&ready, 1, 60'000) != 1 || read(fromCli[0], &c, 1) != 1) return line + "<no answer>";
      line += c;
    }
    return line;
  };
  for (const auto& [question, expected] : {std::pair{"100\n", "20\n"}, {"19.99\n", "3.998\n"}, {"x\n", ""}}) {
    ASSERT_EQ(static_cast<ssize_t>(std::strlen(question)), write(toCli[1], question, std::strlen(question)));
    const std::string line = answer();
    if (*expected)
      EXPECT_EQ(expected, line);
    else
      EXPECT_EQ("error\t'x' is not a valid floating point value.\n", line);
  }
  close(toCli[1]);
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  EXPECT_EQ(1, WEXITSTATUS(status));
  close(fromCli[0]);
}

// Spreadsheets' "CSV UTF-8" starts the file with a byte-order mark, also
// where files are joined by cat; "Unicode text" is UTF-16 with its mark.
TEST(SteuerCli, ByteOrderMarksAreSkippedAndUtf16IsRead) {
  using namespace std::string_literals;
  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ("20\n40\n", RunCli({"mwst"}, "LANG=C", bom + "100\n" + bom + "200\n").out);
  EXPECT_EQ("error\t'1" + bom + "00' is not a valid floating point value.\n",
            RunCli({"mwst"}, "LANG=C", "1" + bom + "00\n").out);
  EXPECT_EQ("error\t'" + bom + "100' is not a valid floating point value.\n",
            RunCli({"mwst", bom + "100"}, "LANG=C").out);
  // "100", "19,99", "Jørgensen" and an unpaired surrogate, little- and big-endian.
  const std::string le =
      "\xFF\xFE"
      "1\0"
      "0\0"
      "0\0"
      "\r\0\n\0"
      "1\0"
      "9\0"
      ",\0"
      "9\0"
      "9\0"
      "\n\0"
      "J\0\xF8\0"
      "\n\0"
      "\x00\xD8"
      "\n\0"s;
  const std::string records =
      "20\n3,998\nerror\t'J\xC3\xB8' is not a valid floating point value.\n"
      "error\t'\\xed\\xa0\\x80' is not a valid floating point value.\n";
  EXPECT_EQ(records, RunCli({"mwst"}, "LANG=de_DE.UTF-8", le).out);
  std::string be = le;
  for (std::size_t i = 0; i + 1 < be.size(); i += 2) std::swap(be[i], be[i + 1]);
  EXPECT_EQ(records, RunCli({"mwst"}, "LANG=de_DE.UTF-8", be).out);
}

// The separator shows in the result of a text that has none.
TEST(SteuerCli, SeparatorFromEnvironmentAndOption) {
  for (const LocaleEnvironment& e : kLocaleEnvironments)
    EXPECT_EQ(std::string("0") + e.separator + "02\n", RunCli({"mwst", "1E-1"}, e.variables).out)
        << e.variables;
  EXPECT_EQ("3.998\n", RunCli({"mwst", "19.99"}, "LANG=C").out);
  EXPECT_EQ("3.998\n", RunCli({"--separator=.", "mwst", "19.99"}).out);
  EXPECT_EQ(
      "3\xC2\xB7"
      "998\n",
      RunCli({"--separator=\xC2\xB7", "mwst",
              "19\xC2\xB7"
              "99"})
          .out);
}

// Every list fixture through the program, from a file and from standard
// input: the expected bytes and status, and what standard error says.
TEST(SteuerCli, ListFixtures) {
  for (const ListCase& c : ListCases()) {
    std::vector<std::string> args = {c.mode, "--table"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result fromStdin = RunCli(args, "LANG=C", c.Input());
    args.push_back(ListFolder() + c.file);
    const Result fromFile = RunCli(args, "LANG=C");
    EXPECT_EQ(c.status, fromFile.status) << c.name;
    EXPECT_TRUE(fromFile.out == c.Expected()) << c.name << ":\n" << fromFile.out;
    EXPECT_EQ(fromFile.status, fromStdin.status) << c.name;
    EXPECT_TRUE(fromStdin.out == fromFile.out) << c.name;
    if (c.status == 2) {
      EXPECT_TRUE(fromFile.err.starts_with("steuer-cli: " + ListFolder() + c.file + ": ")) << fromFile.err;
    }
  }
}

TEST(SteuerCli, TableMessages) {
  const std::string folder = ListFolder();
  const Result latin = RunCli({"lohn", "--table", "--separator=,", folder + "windows-1252.csv"}, "LANG=C");
  EXPECT_EQ("steuer-cli: " + folder +
                "windows-1252.csv: not UTF-8; read as Windows-1252 (--encoding names another)\n",
            latin.err);
  const Result unknown =
      RunCli({"lohn", "--table", "--separator=,"}, "LANG=C", "Mitarbeiter;Betrag\nAnna;2000\n");
  EXPECT_EQ(2, unknown.status);
  EXPECT_EQ("", unknown.out);
  EXPECT_EQ(
      "steuer-cli: standard input: cannot tell which column holds the amounts; columns: 1 \"Mitarbeiter\", "
      "2 \"Betrag\" (choose one with --column=NAME or --column=N)\n",
      unknown.err);
  const Result missing = RunCli({"lohn", "--table", folder + "cases.tsv", "/nonexistent.csv"}, "LANG=C");
  EXPECT_EQ(3, missing.status);
  EXPECT_EQ("steuer-cli: /nonexistent.csv: cannot open: No such file or directory\n", missing.err);
  // Several files one after the other, each with its own header; one that
  // cannot be opened or worked out is told, and the next one goes on.
  const Result two = RunCli({"mwst", "--table", folder + "prices.csv", folder + "prices.csv"}, "LANG=C");
  const std::string one = ReadFile(folder + "expected/prices.csv");
  EXPECT_EQ(one + one, two.out);
  const Result mixed = RunCli({"mwst", "--table", "--separator=.", "/nonexistent.csv",
                               folder + "ambiguous.csv", folder + "prices.csv"},
                              "LANG=C");
  EXPECT_EQ(3, mixed.status);
  EXPECT_EQ(one, mixed.out);
  EXPECT_TRUE(
      mixed.err.starts_with("steuer-cli: /nonexistent.csv: cannot open: No such file or directory\n"
                            "steuer-cli: " +
                            folder + "ambiguous.csv: cannot tell which column"))
      << mixed.err;
  const Result ambiguousFirst = RunCli(
      {"lohn", "--table", "--separator=,", folder + "ambiguous.csv", folder + "one-column.csv"}, "LANG=C");
  EXPECT_EQ(2, ambiguousFirst.status);
  EXPECT_EQ(ReadFile(folder + "expected/one-column.csv"), ambiguousFirst.out);
}

// A column that fails the same way tells which option would read it: a
// German export read with a point, a "save as shown" export with its
// thousands' dots.
TEST(SteuerCli, HintsForAColumnThatFails) {
  const Result german = RunCli({"lohn", "--table"}, "LANG=C", "Lohn\n1500,01\n2000,5\n2000\n");
  EXPECT_EQ(1, german.status);
  EXPECT_EQ("steuer-cli: standard input: 2 amounts that failed read with --separator=,\n", german.err);
  const Result columns = RunCli({"lohn", "--table"}, "LANG=C", "Name;Lohn\nAnna;1500,01\n");
  EXPECT_EQ("steuer-cli: standard input: 1 amount that failed reads with --separator=,\n", columns.err);
  const Result shown = RunCli({"lohn", "--table", "--separator=,"}, "LANG=C", "Lohn\n1.234,56\n12\n");
  EXPECT_EQ("steuer-cli: standard input: 1 amount that failed reads with --thousands=.\n", shown.err);
  const Result nordic = RunCli({"lohn", "--table", "--separator=,"}, "LANG=C",
                               "Lohn\n1\xC2\xA0"
                               "234,56\n");
  EXPECT_EQ("steuer-cli: standard input: 1 amount that failed reads with --thousands=' '\n", nordic.err);
  // An English "save as shown" export read with a comma: both separators.
  const Result english =
      RunCli({"lohn", "--table", "--separator=,"}, "LANG=C", "Name,Lohn\nA,\"2,000.00\"\nB,0.00\n");
  EXPECT_EQ("steuer-cli: standard input: 2 amounts that failed read with --separator=. --thousands=,\n",
            english.err);
  // Whole thousands read with a comma: a point would read them too, as 2
  // and 1.5, so only the thousands separator is offered.
  const Result whole =
      RunCli({"lohn", "--table", "--separator=,"}, "LANG=C", "Lohn\n2.000\n1.500,00\n12.345\n");
  EXPECT_EQ("steuer-cli: standard input: 3 amounts that failed read with --thousands=.\n", whole.err);
  const Result currency = RunCli({"lohn", "--table", "--separator=,"}, "LANG=C", "Lohn\n2.000,00 kr.\n");
  EXPECT_EQ(
      "steuer-cli: standard input: 1 amount that failed carries a currency, as cells formatted as "
      "currency are saved: format the column as numbers in the spreadsheet and save the CSV again\n",
      currency.err);
  const Result sum = RunCli({"lohn", "--table"}, "LANG=C", "Name;Lohn\nA;1000\nB;2000\nSumme;3000\n");
  EXPECT_EQ(0, sum.status);
  EXPECT_EQ(
      "steuer-cli: standard input: 1 row holds the sum of the wages above it: its levies are those of that "
      "sum, not the sum of the rows' levies, as the rates rise with the wage: add up the rows' results "
      "instead\n",
      sum.err);
  const Result none = RunCli({"lohn", "--table", "--separator=,"}, "LANG=C", "Lohn\nabc\n");
  EXPECT_EQ("", none.err);
  // Whole thousands with their dots, read with a point: every amount reads,
  // as 2 and 12.25, so only the place of the point tells.
  const Result thousands = RunCli({"lohn", "--table"}, "LANG=C", "Lohn\n2.000\n12.250\n900\n");
  EXPECT_EQ(0, thousands.status);
  EXPECT_EQ(
      "steuer-cli: standard input: 2 amounts have three digits after . as thousands groups do (2.000 read "
      "as 2) and none has . elsewhere: if they are thousands, give --separator=, --thousands=.\n",
      thousands.err);
  EXPECT_EQ("", RunCli({"lohn", "--table"}, "LANG=C", "Lohn\n2.000\n1500.50\n").err);
}

// At a terminal a table is shown in UTF-8, whatever its encoding: UTF-16's
// zero bytes would show as nothing, or garble the screen.
TEST(SteuerCli, TerminalGetsUtf8) {
  const std::string utf16 = ListFolder() + "unicode-text-utf16le.txt";
  const std::string command = "env -i LANG=C " STEUER_CLI_LAUNCHER " " + Quote(STEUER_CLI) +
                              " lohn --table --separator=, " + Quote(utf16);
  const std::string out = ::testing::TempDir() + "cli_terminal_" + std::to_string(getpid());
  const int raw =
      std::system(("script -qec " + Quote(command) + " /dev/null >" + out + " 2>&1 </dev/null").c_str());
  const std::string text = ReadFile(out);
  std::remove(out.c_str());
  EXPECT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(std::string::npos, text.find('\0'));
  EXPECT_NE(std::string::npos, text.find("Steuern\tSozialabgaben")) << text;
}

// The smallest input: one byte without a line end is a line.
TEST(SteuerCli, OneByteWithoutLineEnd) {
  const Result r = RunCli({"mwst"}, "LANG=C", "5");
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("1\n", r.out);
}

// The first line's limit counts after a byte-order mark, also when the line
// arrives in small pieces, as through a pipe from a slow writer.
TEST(SteuerCli, FirstLineLimitAfterMarkInPieces) {
  for (const std::size_t length : {steuer::kMaxAmountInputBytes, steuer::kMaxAmountInputBytes + 1}) {
    int toCli[2];
    ASSERT_EQ(0, pipe(toCli));
    const std::string out = ::testing::TempDir() + "cli_pieces_" + std::to_string(getpid());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toCli[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, toCli[0]);
    posix_spawn_file_actions_addclose(&actions, toCli[1]);
    const std::string command =
        "exec env -i LANG=C " STEUER_CLI_LAUNCHER " " + Quote(STEUER_CLI) + " mwst >" + out;
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(0, posix_spawn(&child, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ));
    posix_spawn_file_actions_destroy(&actions);
    close(toCli[0]);
    // Each piece is written only once the program has read the one before,
    // so that no read can take the whole line at once.
    const std::string line = "\xEF\xBB\xBF" + std::string(length, ' ') + "\n";
    int status = 0;
    bool ended = false;
    for (std::size_t i = 0; i < line.size() && !ended; i += 1000) {
      ASSERT_GT(write(toCli[1], line.data() + i, std::min<std::size_t>(1000, line.size() - i)), 0);
      for (int unread = 1; unread > 0 && !ended;) {
        ASSERT_EQ(0, ioctl(toCli[1], FIONREAD, &unread));  // a pipe's either end tells what it holds
        ended = waitpid(child, &status, WNOHANG) == child;
        if (unread > 0) sched_yield();
      }
    }
    close(toCli[1]);
    if (!ended) {
      ASSERT_EQ(child, waitpid(child, &status, 0));
    }
    const std::string record = ReadFile(out);
    std::remove(out.c_str());
    if (length <= steuer::kMaxAmountInputBytes)
      EXPECT_TRUE(record ==
                  "error\t'" + std::string(length, ' ') + "' is not a valid floating point value.\n")
          << record.size() << " bytes";
    else
      EXPECT_EQ(kTooLong, record);
  }
}

}  // namespace
