// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// Typical wages with 0-2 decimals, long mantissas and exponents, with "." as
// separator so strtold reads them the same way. The same 1000 texts on
// every platform (the C library's rand, seeded, is not: the sequence is
// spelled here).
inline const std::vector<std::string>& TypicalTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    unsigned state = 42;
    auto next = [&state] {  // a linear congruential generator (Numerical Recipes' constants)
      state = state * 1664525u + 1013904223u;
      return static_cast<int>(state >> 8);
    };
    for (int i = 0; i < 700; ++i) {
      const int whole = 400 + next() % 6000;
      switch (i % 3) {
        case 0:
          t.push_back(std::to_string(whole));
          break;
        case 1:
          t.push_back(std::to_string(whole) + "." + std::to_string(next() % 10));
          break;
        default:
          t.push_back(std::to_string(whole) + "." + std::to_string(10 + next() % 90));
          break;
      }
    }
    for (int i = 0; i < 200; ++i) t.push_back("1234567.89012345678" + std::to_string(i % 10));
    for (int i = 0; i < 100; ++i) t.push_back("1.5E" + std::to_string(i % 40 - 20));
    return t;
  }();
  return texts;
}

}  // namespace bench
