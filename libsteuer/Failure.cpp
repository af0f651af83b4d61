// SPDX-License-Identifier: MIT
#include "Failure.h"

#include <exception>
#include <new>
#include <utility>

#include "calc/Failures.h"
#include "table/TableError.h"
#include "text/Escape.h"

namespace libsteuer {
namespace {

// The mapping is one to one. A value outside the five named problems falls out of the switch and
// is reported as STEUER_LIST_OPTIONS.
steuer_kind KindOf(table::TableProblem problem) {
  switch (problem) {
    case table::TableProblem::kOptions:
      return STEUER_LIST_OPTIONS;
    case table::TableProblem::kColumn:
      return STEUER_LIST_COLUMN;
    case table::TableProblem::kEncoding:
      return STEUER_LIST_ENCODING;
    case table::TableProblem::kRowTooLong:
      return STEUER_LIST_ROW_TOO_LONG;
    case table::TableProblem::kWorkbook:
      return STEUER_LIST_WORKBOOK;
  }
  return STEUER_LIST_OPTIONS;
}

// Rethrows the exception to sort it by type. One that matches no handler, or a second one thrown
// while a text is built, leaves this function and is caught in ReportCurrentException.
steuer_failure FailureOf(std::exception_ptr exception) {
  try {
    std::rethrow_exception(std::move(exception));
  } catch (const steuer::EConvertError& e) {
    return {STEUER_BAD_AMOUNT, ReportText(e.Message()), {}, {}};
  } catch (const steuer::EOverflow& e) {
    return {STEUER_OVERFLOW, ReportText(e.Message()), {}, {}};
  } catch (const steuer::EFailure& e) {
    // Handlers are tried from top to bottom, so this one gets only what the two above did not
    // take. Placed first, it would also take any type derived from EFailure, and their kinds would
    // be lost.
    return {STEUER_INVALID_OP, ReportText(e.Message()), {}, {}};
  } catch (table::TableError& e) {
    // As steuer-cli and the page write it: a phrase after the file's name.
    return {KindOf(e.problem), text::Escaped(e.message), std::move(e.columns), std::move(e.candidates)};
  } catch (const Refusal& e) {
    return {e.kind, ReportText(e.message), {}, {}};
  } catch (const std::bad_alloc&) {
    return {STEUER_NO_MEMORY, "Out of memory.", {}, {}};
  }
}

}  // namespace

// Escaping comes first, so that it applies to the message alone and not to what FailureReportText
// makes of it.
std::string ReportText(std::string_view message) { return steuer::FailureReportText(text::Escaped(message)); }

// The kind is read before `failure` is moved from. If the allocation fails, `*out` becomes null
// while the true kind is still returned, so a caller can hold a kind without a failure object.
steuer_kind Report(steuer_failure failure, steuer_failure** out) noexcept {
  const steuer_kind kind = failure.kind;
  if (out != nullptr) *out = new (std::nothrow) steuer_failure(std::move(failure));
  return kind;
}

// Works only inside a catch block, where there is a current exception. When the inner catch is
// taken, `*out` keeps the nullptr that Guarded put there.
steuer_kind ReportCurrentException(steuer_failure** out) noexcept {
  try {
    return Report(FailureOf(std::current_exception()), out);
  } catch (...) {
    // No room even for the report: the kind alone.
    return STEUER_NO_MEMORY;
  }
}

}  // namespace libsteuer

extern "C" {

steuer_kind steuer_failure_kind(const steuer_failure* failure) {
  return failure != nullptr ? failure->kind : STEUER_MISUSE;
}

// The text belongs to the failure and lasts until steuer_failure_free.
const char* steuer_failure_text(const steuer_failure* failure) {
  return failure != nullptr ? failure->text.c_str() : "";
}

size_t steuer_failure_column_count(const steuer_failure* failure) {
  return failure != nullptr ? failure->columns.size() : 0;
}

const char* steuer_failure_column(const steuer_failure* failure, size_t index) {
  return failure != nullptr && index < failure->columns.size() ? failure->columns[index].c_str() : nullptr;
}

size_t steuer_failure_candidate_count(const steuer_failure* failure) {
  return failure != nullptr ? failure->candidates.size() : 0;
}

// 0 also stands for an index past the end, so the index has to be compared with
// steuer_failure_candidate_count first.
size_t steuer_failure_candidate(const steuer_failure* failure, size_t index) {
  return failure != nullptr && index < failure->candidates.size() ? failure->candidates[index] : 0;
}

void steuer_failure_free(steuer_failure* failure) { delete failure; }

}  // extern "C"
