// SPDX-License-Identifier: MIT
// Parsing and formatting side by side with glibc on the same inputs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/AmountText.h"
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

BENCHMARK(BM_ParseAmount);
BENCHMARK(BM_strtold);
BENCHMARK(BM_FormatAmount);
BENCHMARK(BM_snprintf_Lg);
BENCHMARK(BM_CalcWageLevies);

}  // namespace

BENCHMARK_MAIN();
