// SPDX-License-Identifier: MIT
// ParseAmount and CalcWageLevies over the typical texts, timed by a plain
// loop that builds alike natively and for node (where Google Benchmark is
// not to be had), so that the two builds of the portable arithmetic can be
// compared in one run. Prints one line per calculation: its name and the
// best of several rounds in nanoseconds per text.
#include <chrono>
#include <cstdio>
#include <string>

#include "TypicalTexts.h"
#include "calc/AmountText.h"
#include "calc/Levies.h"

namespace {

constexpr steuer::AmountFormat kPoint{U'.'};
volatile double sink;  // keeps the results from being optimised away

// Each pass is a call of its own: V8 compiles a WebAssembly function with
// its optimising compiler only once it has been called often enough, never
// while it runs, so a loop inlined into main would stay in baseline code.
[[gnu::noinline]] void ParsePass() {
  for (const std::string& t : bench::TypicalTexts()) sink = steuer::ParseAmount(t, kPoint).ToDouble();
}

[[gnu::noinline]] void WagePass() {
  for (const std::string& t : bench::TypicalTexts())
    sink = static_cast<double>(steuer::CalcWageLevies(t, kPoint).SharePosition);
}

double BestNanosecondsPerText(void (*pass)()) {
  using Clock = std::chrono::steady_clock;
  const std::size_t count = bench::TypicalTexts().size();
  double best = 1e300;
  for (int round = 0; round < 7; ++round) {
    int passes = 0;
    const Clock::time_point start = Clock::now();
    Clock::duration spent{};
    while (spent < std::chrono::milliseconds(200)) {
      pass();
      ++passes;
      spent = Clock::now() - start;
    }
    const double nanoseconds = std::chrono::duration<double, std::nano>(spent).count();
    if (nanoseconds / (passes * count) < best) best = nanoseconds / (passes * count);
  }
  return best;
}

}  // namespace

int main() {
  const double parse = BestNanosecondsPerText(ParsePass);
  const double wage = BestNanosecondsPerText(WagePass);
  std::printf("ParseAmount %.1f\nCalcWageLevies %.1f\n", parse, wage);
}
