// SPDX-License-Identifier: MIT
// End-to-end tests of steuer-cli's contract, running the built program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// Runs steuer-cli with a clean environment plus `env` (e.g. "LANG=C").
Result RunCli(const std::vector<std::string>& args, const std::string& env = "LANG=de_DE.UTF-8",
              const std::string& input = "") {
  // Unique per process and call: ctest runs tests in parallel.
  static int calls = 0;
  const std::string base =
      ::testing::TempDir() + "cli_" + std::to_string(getpid()) + "_" + std::to_string(++calls);
  const std::string in = base + "_in", out = base + "_out", err = base + "_err";
  std::ofstream(in, std::ios::binary) << input;
  std::string command = "env -i " + env + " " + Quote(STEUER_CLI);
  for (const std::string& a : args) command += " " + Quote(a);
  command += " <" + in + " >" + out + " 2>" + err;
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
}

TEST(SteuerCli, VatFromStandardInputWithCrlfAndLastLineWithoutNewline) {
  const Result r = RunCli({"mwst"}, "LANG=de_DE.UTF-8", "100\r\n19,99\n\t5\n1E309\n\n-50");
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      "20\n3,998\n"
      "error\t'\t5' is not a valid floating point value.\n"
      "error\tFloating point overflow.\n"
      "error\t'' is not a valid floating point value.\n"
      "-10\n",
      r.out);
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

TEST(SteuerCli, UsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"steuer"},
      {"--verbose", "lohn"},
      {"--separator=", "lohn"},
      {"--separator=ab", "lohn"},
      {"-x", "lohn"},
  };
  for (const auto& args : cases) {
    const Result r = RunCli(args);
    EXPECT_EQ(2, r.status) << (args.empty() ? "" : args[0]);
    EXPECT_NE(std::string::npos, r.err.find("Usage: steuer-cli"));
    EXPECT_EQ("", r.out);
  }
}

TEST(SteuerCli, SeparatorFromEnvironmentAndOption) {
  const std::pair<std::string, std::string> environments[] = {
      {"LANG=de_DE.UTF-8", "3,998\n"},
      {"LANG=C", "error\t'19,99' is not a valid floating point value.\n"},
      {"", "error\t'19,99' is not a valid floating point value.\n"},
      {"LANG=C LC_NUMERIC=de_DE.UTF-8", "3,998\n"},
      {"LANG=de_DE.UTF-8 LC_ALL=en_US.UTF-8", "error\t'19,99' is not a valid floating point value.\n"},
      {"LANG=xx_YY", "error\t'19,99' is not a valid floating point value.\n"},
  };
  for (const auto& [env, expected] : environments)
    EXPECT_EQ(expected, RunCli({"mwst", "19,99"}, env).out) << env;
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

}  // namespace
