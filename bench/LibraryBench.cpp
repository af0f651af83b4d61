// SPDX-License-Identifier: MIT
// A call through the C interface of the shared library against the core's
// own function on the same 1000 typical wages: what the interface adds
// (the separator's check, the doubles, copying the texts, the PLT call).
#include <benchmark/benchmark.h>
#include <steuer.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TypicalTexts.h"
#include "calc/Levies.h"

namespace {

const std::vector<std::string>& Texts() { return bench::TypicalTexts(); }

void BM_CoreCalcWageLevies(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& t : Texts())
      benchmark::DoNotOptimize(steuer::CalcWageLevies(t, steuer::AmountFormat(U'.')));
  state.SetItemsProcessed(state.iterations() * Texts().size());
}

void BM_LibraryWageLevies(benchmark::State& state) {
  steuer_wage_result r;
  for (auto _ : state)
    for (const std::string& t : Texts()) {
      benchmark::DoNotOptimize(steuer_wage_levies(t.data(), t.size(), '.', &r, nullptr));
      benchmark::ClobberMemory();
    }
  state.SetItemsProcessed(state.iterations() * Texts().size());
}

// The numbers alone, for the Python module's columns to be set against.
void BM_LibraryWageNumbers(benchmark::State& state) {
  steuer_wage_numbers_result r;
  for (auto _ : state)
    for (const std::string& t : Texts()) {
      benchmark::DoNotOptimize(steuer_wage_levies_numbers(t.data(), t.size(), '.', &r, nullptr));
      benchmark::ClobberMemory();
    }
  state.SetItemsProcessed(state.iterations() * Texts().size());
}

// The numbers of all the wages in one call, as the Python module's columns
// call them.
void BM_LibraryWageColumns(benchmark::State& state) {
  std::vector<const char*> texts;
  std::vector<std::size_t> sizes;
  for (const std::string& t : Texts()) texts.push_back(t.data()), sizes.push_back(t.size());
  const std::size_t n = texts.size();
  std::vector<double> wage(n), tax(n), social(n), total(n), share(n);
  std::vector<int32_t> position(n);
  const steuer_wage_columns columns{wage.data(),  tax.data(),   social.data(),
                                    total.data(), share.data(), position.data()};
  std::vector<steuer_kind> kinds(n);
  for (auto _ : state) {
    steuer_wage_levies_columns(texts.data(), sizes.data(), n, '.', &columns, kinds.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_CoreCalcWageLevies);
BENCHMARK(BM_LibraryWageLevies);
BENCHMARK(BM_LibraryWageNumbers);
BENCHMARK(BM_LibraryWageColumns);

// --texts prints the texts, one per line, for the Python benchmark.
int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--texts") == 0) {
    for (const std::string& t : Texts()) std::puts(t.c_str());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
