// SPDX-License-Identifier: MIT
// Which characters can separate an amount's parts: the one rule of the
// window, steuer-cli and the page.
#include <gtest/gtest.h>

#include "calc/AmountFormat.h"

namespace steuer {
namespace {

TEST(AmountFormat, SeparatorsThatShowAndAreNoPartOfANumber) {
  struct Case {
    char32_t c;
    bool decimal, thousands;
  } const cases[] = {
      {U',', true, true},
      {U'.', true, true},
      {U'\'', true, true},
      {U'\u066B', true, true},
      {U'\u2024', true, true},
      {U'\u00B7', true, true},
      {U'\u2019', true, true},
      {U'x', true, true},
      // What numbers are made of.
      {U'0', false, false},
      {U'9', false, false},
      {U'+', false, false},
      {U'-', false, false},
      {U'E', false, false},
      {U'e', false, false},
      // Blanks: every space separator (Zs), the line and paragraph
      // separators. A thousands gap may be one.
      {U' ', false, true},
      {U'\u00A0', false, true},
      {U'\u1680', false, true},
      {U'\u2000', false, true},
      {U'\u2007', false, true},
      {U'\u200A', false, true},
      {U'\u202F', false, true},
      {U'\u205F', false, true},
      {U'\u3000', false, true},
      {U'\u2028', false, true},
      {U'\u2029', false, true},
      // Invisible: controls, format characters and other default ignorables.
      {U'\t', false, false},
      {U'\n', false, false},
      {U'\u007F', false, false},
      {U'\u0085', false, false},
      {U'\u00AD', false, false},
      {U'\u200B', false, false},
      {U'\u200D', false, false},
      {U'\u200E', false, false},
      {U'\u2060', false, false},
      {U'\u2066', false, false},
      {U'\uFEFF', false, false},
      {U'\uFE0F', false, false},
      {U'\u034F', false, false},
      {U'\u115F', false, false},
      {U'\u3164', false, false},
      {U'\uFFA0', false, false},
      {U'\u0600', false, false},
      {U'\u061C', false, false},
      {U'\U0001D173', false, false},
      {U'\U000E0001', false, false},
      {U'\U000E0100', false, false},
      // Surrogates, noncharacters, beyond Unicode.
      {0xD800, false, false},
      {0xFDD0, false, false},
      {0xFFFE, false, false},
      {0x10FFFF, false, false},
      {0x110000, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.decimal, UsableDecimalSeparator(c.c)) << std::hex << static_cast<unsigned>(c.c);
    EXPECT_EQ(c.thousands, UsableThousandsSeparator(c.c)) << std::hex << static_cast<unsigned>(c.c);
  }
}

}  // namespace
}  // namespace steuer
