// SPDX-License-Identifier: MIT
#pragma once

// The tables of tests/data, which the window's, the calculations' and the
// web page's tests share: tab-separated, "#" lines aside, and in a cell
// \r, \n, \t and a doubled backslash for a CR, LF, tab and backslash.
#include <fstream>
#include <string>
#include <vector>

#ifndef STEUER_TEST_DATA
#error "STEUER_TEST_DATA names the folder tests/data"
#endif

inline std::string Unescaped(const std::string& cell) {
  std::string text;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\' || i + 1 == cell.size()) {
      text += cell[i];
      continue;
    }
    const char c = cell[++i];
    text += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return text;
}

// The rows of tests/data/NAME, each a list of its cells.
inline std::vector<std::vector<std::string>> DataTable(const std::string& name) {
  std::ifstream in(std::string(STEUER_TEST_DATA) + "/" + name);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      cells.push_back(Unescaped(line.substr(start, tab - start)));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(cells);
  }
  return rows;
}
