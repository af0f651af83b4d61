// SPDX-License-Identifier: MIT
// The calculations of one back end, built once per back end into the same
// benchmark program (STEUER_BENCH_BACKEND names it in every row), side by
// side with glibc on the same inputs.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TypicalTexts.h"
#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"

namespace {

using steuer::Extended;
constexpr steuer::AmountFormat kPoint{U'.'};

const std::vector<std::string>& Texts() { return bench::TypicalTexts(); }

// The texts' values times 0.15, stored as doubles: typical results.
const std::vector<Extended>& Values() {
  static const std::vector<Extended> values = [] {
    std::vector<Extended> v;
    for (const std::string& t : Texts())
      v.push_back(Extended::FromDouble(steuer::ParseAmount(t, kPoint).ToDouble() * 0.15));
    return v;
  }();
  return values;
}

void BM_ParseAmount(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& t : Texts()) benchmark::DoNotOptimize(steuer::ParseAmount(t, kPoint));
  state.SetItemsProcessed(state.iterations() * Texts().size());
}

void BM_FormatAmount(benchmark::State& state) {
  char buffer[steuer::kAmountTextBufferBytes];
  for (auto _ : state)
    for (Extended v : Values()) benchmark::DoNotOptimize(steuer::FormatAmountTo(v, buffer, kPoint));
  state.SetItemsProcessed(state.iterations() * Values().size());
}

// CalcWageLevies' own parts, the baseline it is measured against: one
// ParseAmount and four FormatAmount calls on typical results (tax, social
// contributions, total, share).
void BM_WageParts(benchmark::State& state) {
  std::vector<std::array<Extended, 4>> results;
  for (const std::string& t : Texts()) {
    const double wage = steuer::ParseAmount(t, kPoint).ToDouble();
    results.push_back({Extended::FromDouble(wage * 0.15), Extended::FromDouble(wage * 0.085),
                       Extended::FromDouble(wage * 0.235), Extended::FromDouble(23.5)});
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < Texts().size(); ++i) {
      benchmark::DoNotOptimize(steuer::ParseAmount(Texts()[i], kPoint));
      for (Extended v : results[i]) benchmark::DoNotOptimize(steuer::FormatAmount(v, kPoint));
    }
  }
  state.SetItemsProcessed(state.iterations() * Texts().size());
}

void BM_CalcWageLevies(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& t : Texts()) benchmark::DoNotOptimize(steuer::CalcWageLevies(t, kPoint));
  state.SetItemsProcessed(state.iterations() * Texts().size());
}

#define STEUER_BENCHMARK(function) BENCHMARK(function)->Name(#function "/" STEUER_BENCH_BACKEND)
STEUER_BENCHMARK(BM_ParseAmount);
STEUER_BENCHMARK(BM_FormatAmount);
STEUER_BENCHMARK(BM_WageParts);
STEUER_BENCHMARK(BM_CalcWageLevies);

#ifdef STEUER_BENCH_PRIMARY
void BM_strtold(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& t : Texts()) benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
  state.SetItemsProcessed(state.iterations() * Texts().size());
}

void BM_snprintf_Lg(benchmark::State& state) {
  char buffer[64];
  for (auto _ : state)
    for (Extended v : Values())
      benchmark::DoNotOptimize(
          std::snprintf(buffer, sizeof buffer, "%.15Lg", static_cast<long double>(v.ToDouble())));
  state.SetItemsProcessed(state.iterations() * Values().size());
}

// Time per byte of one long line against that of the typical texts
// above: the same when reading is linear in the line's length.
void BM_ParseAmount_TypicalPerByte(benchmark::State& state) {
  std::int64_t bytes = 0;
  for (const std::string& t : Texts()) bytes += static_cast<std::int64_t>(t.size());
  for (auto _ : state)
    for (const std::string& t : Texts()) benchmark::DoNotOptimize(steuer::ParseAmount(t, kPoint));
  state.SetBytesProcessed(state.iterations() * bytes);
}

// A line of state.range(0) characters of one kind: digits (overflowing to
// infinity after about 4933 of them), blanks before a number, or letters.
template <char kFill>
void BM_ParseAmount_LongLine(benchmark::State& state) {
  const std::string line = std::string(static_cast<std::size_t>(state.range(0)), kFill) + "5";
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(steuer::ParseAmount(line, kPoint));
    } catch (const steuer::EConvertError&) {
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

BENCHMARK(BM_strtold);
BENCHMARK(BM_snprintf_Lg);
BENCHMARK(BM_ParseAmount_TypicalPerByte);
BENCHMARK(BM_ParseAmount_LongLine<'7'>)->Name("BM_ParseAmount_LongLine/digits")->Range(1 << 10, 1 << 24);
BENCHMARK(BM_ParseAmount_LongLine<' '>)->Name("BM_ParseAmount_LongLine/blanks")->Range(1 << 10, 1 << 24);
BENCHMARK(BM_ParseAmount_LongLine<'x'>)->Name("BM_ParseAmount_LongLine/letters")->Range(1 << 10, 1 << 24);
#endif

}  // namespace
