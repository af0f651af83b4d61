// SPDX-License-Identifier: MIT
// The records of single amounts, in-process: results, the zero wage, the
// error with its full stop, escaping, and the length limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/Records.h"

namespace {

// Passed to each record below as the decimal separator, which is why the VAT case reads "19,99"
// and answers "3,998".
constexpr char32_t kComma = U',';

struct Written {
  bool computed;
  std::string text;
};

// The output writes through the file's descriptor, so it is flushed and its scope closed before
// the stream is rewound and read.
Written RecordOf(cli::Mode mode, const std::string& amount) {
  std::FILE* file = std::tmpfile();
  bool computed;
  {
    cli::Output out(fileno(file));
    computed = cli::AppendRecord(out, mode, amount, kComma);
    out.Flush();
  }
  std::rewind(file);
  std::string text;
  // An int holds EOF apart from every byte value; in a char, the byte 0xFF could pass for the end.
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return {computed, text};
}

TEST(Records, OneLineForEachAmount) {
  using cli::Mode;
  // For the wage 2000, 300 + 170 = 470, and 470 / 2000 is 23.5 %, with 24 as the whole number. The
  // last two amounts lie on either side of the length limit: 32767 bytes still reach the number
  // check, 32768 are refused for their length though all are digits.
  const struct {
    Mode mode;
    std::string amount;
    bool computed;
    std::string record;
  } cases[] = {
      {Mode::kWage, "2000", true, "300\t170\t470\t24\t23,5% des Lohnes sind Abgaben\n"},
      {Mode::kWage, "0", true, "keine Steuern\t0\t0\t\t\n"},
      {Mode::kWage, "1E309", false, "error\tFloating point overflow.\n"},
      {Mode::kVat, "19,99", true, "3,998\n"},
      {Mode::kVat, "M\xfc\tller", false, "error\t'M\\xfc\\tller' is not a valid floating point value.\n"},
      {Mode::kVat, std::string(32767, 'x'), false,
       "error\t'" + std::string(32767, 'x') + "' is not a valid floating point value.\n"},
      {Mode::kVat, std::string(32768, '1'), false, "error\tAmount text longer than 32767 bytes.\n"},
  };
  for (const auto& c : cases) {
    const Written w = RecordOf(c.mode, c.amount);
    // Cut to 20 characters, so that a failure does not print an amount of 32768.
    EXPECT_EQ(c.computed, w.computed) << c.amount.substr(0, 20);
    EXPECT_EQ(c.record, w.text) << c.amount.substr(0, 20);
  }
}

}  // namespace
