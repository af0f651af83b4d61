// SPDX-License-Identifier: MIT
#pragma once

// How the C interface reports failures: every entry point runs its body
// through Guarded, which turns each exception of the calculations and lists
// into a kind and a steuer_failure, so that none crosses into C.
#include <steuer.h>

#include <cstddef>
#include <string>
#include <vector>

struct steuer_failure {
  steuer_kind kind;
  std::string text;
  std::vector<std::string> columns;
  std::vector<std::size_t> candidates;
};

namespace libsteuer {

// A failure the interface itself finds (a null pointer, a text too long).
struct Refusal {
  steuer_kind kind;
  std::string message;
};

// `message` as every front end shows it: escaped, with its full stop.
std::string ReportText(std::string_view message);

// Hands `failure` (if asked for) the failure of `kind`; returns `kind`.
steuer_kind Report(steuer_failure failure, steuer_failure** out) noexcept;

// The kind of the exception in flight, reported through `out`.
steuer_kind ReportCurrentException(steuer_failure** out) noexcept;

template <typename Body>
steuer_kind Guarded(steuer_failure** out, Body&& body) noexcept {
  if (out != nullptr) *out = nullptr;
  try {
    body();
    return STEUER_OK;
  } catch (...) {
    return ReportCurrentException(out);
  }
}

inline void Require(bool condition) {
  if (!condition)
    throw Refusal{STEUER_MISUSE,
                  "invalid call: a null pointer, an argument out of its range, or a list used before its "
                  "start or after its end"};
}

}  // namespace libsteuer
