// SPDX-License-Identifier: MIT
// What the page's script asks of the calculations: a press of the button,
// the rule for separators, the Info text, and lists worked out a block at a
// time in a worker. Answers are JSON texts with named fields, so that the
// script shares no numbering with this file. One call at a time; an answer
// stays readable until the next call.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/AmountFormat.h"
#include "calc/Failures.h"
#include "calc/Levies.h"
#include "identity/Identity.h"
#include "table/Table.h"
#include "text/Escape.h"
#include "text/Utf8.h"

namespace {

std::string input;   // what the script writes before a call
std::string answer;  // the last answer

// A JSON text of named fields, built in place.
class Json {
 public:
  Json& Text(std::string_view name, std::string_view value) {
    Name(name);
    Quoted(value);
    return *this;
  }
  Json& Number(std::string_view name, std::uint64_t value) {
    Name(name);
    Digits(value);
    return *this;
  }
  Json& Numbers(std::string_view name, const std::vector<std::size_t>& values) {
    Name(name);
    text_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) text_ += ',';
      Digits(values[i]);
    }
    text_ += ']';
    return *this;
  }
  Json& Texts(std::string_view name, const std::vector<std::string>& values) {
    Name(name);
    text_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) text_ += ',';
      Quoted(values[i]);
    }
    text_ += ']';
    return *this;
  }
  const char* Answer() {
    answer = text_ + '}';
    return answer.c_str();
  }

 private:
  void Digits(std::uint64_t value) {
    char digits[20];
    int n = 0;
    do digits[n++] = static_cast<char>('0' + value % 10);
    while ((value /= 10) != 0);
    while (n > 0) text_ += digits[--n];
  }
  void Name(std::string_view name) {
    if (text_.size() > 1) text_ += ',';
    Quoted(name);
    text_ += ':';
  }
  void Quoted(std::string_view value) {
    text_ += '"';
    for (const char c : value) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += c;
      } else if (byte < 0x20) {
        constexpr char kHex[] = "0123456789abcdef";
        text_ += "\\u00";
        text_ += kHex[byte >> 4];
        text_ += kHex[byte & 0xF];
      } else {
        text_ += c;
      }
    }
    text_ += '"';
  }
  std::string text_ = "{";
};

// A wage: its three amounts, the share unless the wage is zero, whose
// share is undefined: then its amounts are shown and the failure reported,
// as for any other.
void CalculateWage(steuer::AmountFormat format, Json& json) {
  const steuer::WageLevies r = steuer::CalcWageLevies(input, format);
  json.Text("tax", r.TaxText.View()).Text("social", r.SocialText.View()).Text("total", r.TotalText.View());
  if (!r.HasShare) throw steuer::EInvalidOp();
  json.Number("sharePosition", r.SharePosition).Text("shareText", r.ShareText.View());
}

// The list being worked out, and where its output gathers between calls.
struct StringSink final : table::Sink {
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};
std::optional<StringSink> listOutput;
std::optional<table::TableConverter> list;
std::optional<table::TableError> listError;

std::string_view ProblemName(table::TableProblem problem) {
  switch (problem) {
    case table::TableProblem::kOptions:
      return "options";
    case table::TableProblem::kColumn:
      return "column";
    case table::TableProblem::kEncoding:
      return "encoding";
    case table::TableProblem::kRowTooLong:
      return "rowTooLong";
    case table::TableProblem::kWorkbook:
      return "workbook";
  }
  return "";
}

// A list that cannot be worked out: its problem's kind, text, and for the
// column the header's fields and the candidates among them.
void AddError(const table::TableError& e, Json& json) {
  json.Text("problem", ProblemName(e.problem)).Text("message", e.message);
  json.Texts("columns", e.columns).Numbers("candidates", e.candidates);
}

void AddHint(std::string_view name, const table::ReadingHint& hint, Json& json) {
  if (hint.rows == 0) return;
  std::string character, thousands;
  text::AppendUtf8(character, hint.character);
  json.Number(std::string(name) + "Rows", hint.rows).Text(name, character);
  if (hint.thousands == 0) return;
  text::AppendUtf8(thousands, hint.thousands);
  json.Text(std::string(name) + "Thousands", thousands);
}

const char* ListAnswer() {
  Json json;
  json.Number("outputSize", listOutput->text.size());
  if (listError) {
    AddError(*listError, json);
    return json.Answer();
  }
  const table::TableSummary& s = list->Summary();
  json.Number("rows", s.rows).Number("failed", s.failed);
  if (s.encoding)
    json.Text("encoding", table::NameOf(s.encoding->encoding)).Number("guessed", s.encoding->guessed ? 1 : 0);
  AddHint("otherDecimal", s.otherDecimal, json);
  AddHint("thousands", s.thousands, json);
  return json.Number("halfCharacterDropped", s.halfCharacterDropped ? 1 : 0).Answer();
}

table::TableOptions ListOptions(int vatPage, std::uint32_t separator, std::uint32_t thousands) {
  table::TableOptions options;
  options.mode = vatPage ? table::Mode::kVat : table::Mode::kWage;
  options.format = steuer::AmountFormat(static_cast<char32_t>(separator));
  if (thousands != 0) options.thousands = static_cast<char32_t>(thousands);
  return options;
}

}  // namespace

extern "C" {

// Room for `size` bytes, which the script writes (an amount in UTF-8, a
// column's name, a block of a list) before the call that reads them.
EMSCRIPTEN_KEEPALIVE char* steuer_input(std::size_t size) {
  input.resize(size);
  return input.data();
}

// Calculates the page's amount (0 the wage page, 1 the VAT page) with the
// decimal separator given as a code point. The answer names the amounts
// (tax, and on the wage page social and total), the share (sharePosition,
// shareText) and a failure's text as the error box shows it (failure).
EMSCRIPTEN_KEEPALIVE const char* steuer_calculate(int vatPage, std::uint32_t separator) {
  Json json;
  try {
    const steuer::AmountFormat format{static_cast<char32_t>(separator)};
    if (vatPage)
      json.Text("tax", steuer::CalcVat(input, format));
    else
      CalculateWage(format, json);
  } catch (const steuer::EFailure& failure) {
    json.Text("failure", steuer::FailureReportText(text::Escaped(failure.Message())));
  }
  return json.Answer();
}

EMSCRIPTEN_KEEPALIVE int steuer_usable_separator(std::uint32_t c) {
  return steuer::UsableDecimalSeparator(static_cast<char32_t>(c));
}
EMSCRIPTEN_KEEPALIVE int steuer_usable_thousands(std::uint32_t c) {
  return steuer::UsableThousandsSeparator(static_cast<char32_t>(c));
}

// What the page takes from the programs' own definitions.
[[gnu::cold]] EMSCRIPTEN_KEEPALIVE const char* steuer_page_facts() {
  return Json()
      .Text("info", STEUER_INFO_TEXT)
      .Number("maxAmountLength", steuer::kMaxAmountInputBytes)
      .Answer();
}

// Whether a list's separators can work together, as steuer-cli checks
// them: an empty answer, or the problem ("options") and its text.
[[gnu::cold]] EMSCRIPTEN_KEEPALIVE const char* steuer_list_check(int vatPage, std::uint32_t separator,
                                                                 std::uint32_t thousands) {
  Json json;
  if (const std::optional<table::TableError> e =
          table::CheckOptions(ListOptions(vatPage, separator, thousands)))
    AddError(*e, json);
  return json.Answer();
}

// Starts a list: the page (0 wages, 1 prices), the decimal separator, a
// thousands separator (0: none), the header's row (from 1; 0: found), and
// the amounts' column by its number (from 1; 0: none) or, when the input
// holds one, by its name. Options that cannot work together end the list
// at its first block.
[[gnu::cold]] EMSCRIPTEN_KEEPALIVE void steuer_list_begin(int vatPage, std::uint32_t separator,
                                                          std::uint32_t thousands, int headerRow,
                                                          int columnNumber) {
  table::TableOptions options = ListOptions(vatPage, separator, thousands);
  options.column = {input, static_cast<std::size_t>(columnNumber)};
  options.headerRow = static_cast<std::size_t>(headerRow);
  listError.reset();
  list.reset();
  listOutput.emplace();
  try {
    list.emplace(options, *listOutput);
  } catch (table::TableError& e) {
    listError = std::move(e);
  }
}

// Reads the next block of the list from the input; its output, if any, is
// then at steuer_list_output. The answer tells the rows so far, or the
// problem that ends the list (see AddError).
EMSCRIPTEN_KEEPALIVE const char* steuer_list_feed(int last) {
  listOutput->text.clear();
  if (!listError) {
    try {
      list->Feed(input);
      if (last) list->Finish();
    } catch (table::TableError& e) {
      listError = std::move(e);
    }
  }
  return ListAnswer();
}

EMSCRIPTEN_KEEPALIVE const char* steuer_list_output() { return listOutput->text.data(); }

}  // extern "C"
