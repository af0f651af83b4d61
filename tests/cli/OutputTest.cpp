// SPDX-License-Identifier: MIT
// Buffered output against the plain concatenation of what was appended:
// random texts of every length and kind, so that the buffer fills and is
// written out at every kind of append.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "cli/Output.h"

namespace {

std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string content;
  char block[1 << 16];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) content.append(block, got);
  return content;
}

TEST(Output, WritesExactlyWhatWasAppended) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(nullptr, file);
  std::mt19937 random(7);
  const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const std::string source = [&] {
    std::string s(200'000, ' ');
    for (char& c : s) c = static_cast<char>('a' + below(26));
    return s;
  }();
  std::string expected;
  {
    cli::Output out(fileno(file));
    for (int i = 0; i < 100'000; ++i) {
      switch (below(8)) {
        case 0: {  // seldom longer than the buffer, which it would empty
          const std::string_view text(source.data() + below(1000),
                                      below(2048) == 0 ? 70'000 + below(30'000) : below(200));
          out.Append(text);
          expected += text;
          break;
        }
        case 1: {
          const int value = std::uniform_int_distribution<int>()(random);  // 0 .. INT_MAX
          const int signedValue = below(2) == 0 ? value : -value;
          out.AppendInteger(signedValue);
          expected += std::to_string(signedValue);
          break;
        }
        case 2: {
          const std::string text = "a\tb\\c\n" + std::string(below(10), 'x');
          out.AppendEscaped(text);
          expected += "a\\tb\\\\c\\n" + text.substr(6);
          break;
        }
        case 3:
          out.Append("\t");
          expected += '\t';
          break;
        default: {  // a text in a buffer with room for the padded copy
          const std::string_view text(source.data() + below(1000), below(cli::Output::kPaddedBytes + 1));
          out.AppendPadded(text);
          expected += text;
          break;
        }
      }
    }
    out.Flush();
  }
  const std::string written = ReadAll(file);
  std::fclose(file);
  ASSERT_EQ(expected.size(), written.size());
  EXPECT_TRUE(expected == written) << "first difference at byte "
                                   << std::mismatch(expected.begin(), expected.end(), written.begin()).first -
                                          expected.begin();
}

}  // namespace
