// SPDX-License-Identifier: MIT
#pragma once

// The list fixtures (tests/data/lists/cases.tsv), which the converter's,
// steuer-cli's and the web page's tests all run.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef STEUER_TEST_DATA
#error "STEUER_TEST_DATA names the folder tests/data"
#endif

struct ListCase {
  std::string name, file, mode;
  int status;
  std::vector<std::string> options;  // --separator=C, --thousands=C, --column=NAME|N
  std::string Input() const;
  std::string Expected() const;  // expected/NAME with the input's extension
};

inline std::string ReadTestFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string ListFolder() { return std::string(STEUER_TEST_DATA) + "/lists/"; }

inline std::string ListCase::Input() const { return ReadTestFile(ListFolder() + file); }

inline std::string ListCase::Expected() const {
  return ReadTestFile(ListFolder() + "expected/" + name + file.substr(file.rfind('.')));
}

inline std::vector<ListCase> ListCases() {
  std::ifstream in(ListFolder() + "cases.tsv");
  std::vector<ListCase> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, '\t');) cells.push_back(cell);
    cases.push_back(
        {cells.at(0), cells.at(1), cells.at(2), std::stoi(cells.at(3)), {cells.begin() + 4, cells.end()}});
  }
  return cases;
}

// The value of an option "--NAME=VALUE" of a case, or "".
inline std::string OptionValue(const ListCase& c, const std::string& name) {
  for (const std::string& o : c.options)
    if (o.starts_with("--" + name + "=")) return o.substr(name.size() + 3);
  return {};
}
