// SPDX-License-Identifier: MIT
// Parsing and formatting side by side with glibc on the same inputs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/AmountText.h"
#include "calc/Failures.h"
#include "calc/Levies.h"

namespace {

// Typical wages with 0-2 decimals, long mantissas and exponents, with "." as
// separator so strtold reads them the same way.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    std::srand(42);
    for (int i = 0; i < 700; ++i) {
      const int whole = 400 + std::rand() % 6000;
      switch (i % 3) {
        case 0:
          t.push_back(std::to_string(whole));
          break;
        case 1:
          t.push_back(std::to_string(whole) + "." + std::to_string(std::rand() % 10));
          break;
        default:
          t.push_back(std::to_string(whole) + "." + std::to_string(10 + std::rand() % 90));
          break;
      }
    }
    for (int i = 0; i < 200; ++i) t.push_back("1234567.89012345678" + std::to_string(i % 10));
    for (int i = 0; i < 100; ++i) t.push_back("1.5E" + std::to_string(i % 40 - 20));
    return t;
  }();
  return texts;
}

const std::vector<long double>& Values() {
  static const std::vector<long double> values = [] {
    steuer::SetDecimalSeparator(U'.');
    std::vector<long double> v;
    for (const std::string& t : Texts()) v.push_back(static_cast<double>(steuer::ParseAmount(t) * 0.15L));
    return v;
  }();
  return values;
}

void BM_ParseAmount(benchmark::State& state) {
  steuer::SetDecimalSeparator(U'.');
  for (auto _ : state)
    for (const std::string& t : Texts()) benchmark::DoNotOptimize(steuer::ParseAmount(t));
  state.SetItemsProcessed(state.iterations() * Texts().size());
}

void BM_strtold(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& t : Texts()) benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
  state.SetItemsProcessed(state.iterations() * Texts().size());
}

void BM_FormatAmount(benchmark::State& state) {
  steuer::SetDecimalSeparator(U'.');
  char buffer[steuer::kMaxAmountTextBytes];
  for (auto _ : state)
    for (long double v : Values()) benchmark::DoNotOptimize(steuer::FormatAmountTo(v, buffer));
  state.SetItemsProcessed(state.iterations() * Values().size());
}

void BM_snprintf_Lg(benchmark::State& state) {
  char buffer[64];
  for (auto _ : state)
    for (long double v : Values())
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", v));
  state.SetItemsProcessed(state.iterations() * Values().size());
}

void BM_CalcWageLevies(benchmark::State& state) {
  steuer::SetDecimalSeparator(U'.');
  for (auto _ : state)
    for (const std::string& t : Texts()) benchmark::DoNotOptimize(steuer::CalcWageLevies(t));
  state.SetItemsProcessed(state.iterations() * Texts().size());
}

// Time per byte of one long line against that of the typical texts
// above: the same when reading is linear in the line's length.
void BM_ParseAmount_TypicalPerByte(benchmark::State& state) {
  steuer::SetDecimalSeparator(U'.');
  std::int64_t bytes = 0;
  for (const std::string& t : Texts()) bytes += static_cast<std::int64_t>(t.size());
  for (auto _ : state)
    for (const std::string& t : Texts()) benchmark::DoNotOptimize(steuer::ParseAmount(t));
  state.SetBytesProcessed(state.iterations() * bytes);
}

// A line of state.range(0) characters of one kind: digits (overflowing to
// infinity after about 4933 of them), blanks before a number, or letters.
template <char kFill>
void BM_ParseAmount_LongLine(benchmark::State& state) {
  steuer::SetDecimalSeparator(U'.');
  const std::string line = std::string(static_cast<std::size_t>(state.range(0)), kFill) + "5";
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(steuer::ParseAmount(line));
    } catch (const steuer::EConvertError&) {
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}

BENCHMARK(BM_ParseAmount);
BENCHMARK(BM_ParseAmount_TypicalPerByte);
BENCHMARK(BM_ParseAmount_LongLine<'7'>)->Name("BM_ParseAmount_LongLine/digits")->Range(1 << 10, 1 << 24);
BENCHMARK(BM_ParseAmount_LongLine<' '>)->Name("BM_ParseAmount_LongLine/blanks")->Range(1 << 10, 1 << 24);
BENCHMARK(BM_ParseAmount_LongLine<'x'>)->Name("BM_ParseAmount_LongLine/letters")->Range(1 << 10, 1 << 24);
BENCHMARK(BM_strtold);
BENCHMARK(BM_FormatAmount);
BENCHMARK(BM_snprintf_Lg);
BENCHMARK(BM_CalcWageLevies);

}  // namespace

BENCHMARK_MAIN();
