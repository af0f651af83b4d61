// SPDX-License-Identifier: MIT
#pragma once

// Why a table cannot be worked out at all: nothing of it is written then.
// The kind lets a front end answer each in its own way (the page offers
// the columns to choose from, the command line names its options).
#include <string>
#include <vector>

namespace table {

enum class TableProblem {
  kOptions,     // the options cannot work together (a thousands separator that is the decimal one)
  kColumn,      // the amounts' column cannot be told or is not there
  kEncoding,    // the decimal separator cannot be written in the table's encoding
  kRowTooLong,  // the header row is longer than any row is kept
  kWorkbook,    // a spreadsheet's workbook, not its export as text
};

// `columns` are the header's fields (kColumn), if read, for the user to
// choose from; `candidates` the numbers (from 1) of those that could each
// be the amounts' column, when there are several.
struct TableError {
  TableProblem problem;
  std::string message;
  std::vector<std::string> columns = {};
  std::vector<std::size_t> candidates = {};
};

}  // namespace table
