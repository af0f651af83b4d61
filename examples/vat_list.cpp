// SPDX-License-Identifier: MIT
// A price list from standard input to standard output with its VAT added,
// in C++ through the C interface: built with CMake's find_package(Steuer).
#include <steuer.h>

#include <cstdio>
#include <iostream>
#include <memory>

int main() {
  const std::unique_ptr<steuer_list, decltype(&steuer_list_free)> list(steuer_list_new(STEUER_VAT, ','),
                                                                       steuer_list_free);
  const steuer_write_fn write = [](void*, const char* bytes, size_t size) {
    return std::fwrite(bytes, 1, size, stdout) == size ? 0 : 1;
  };
  steuer_failure* failure = nullptr;
  steuer_kind kind = steuer_list_start(list.get(), write, nullptr, &failure);
  char block[65536];
  while (kind == STEUER_OK && std::cin.read(block, sizeof block).gcount() > 0)
    kind = steuer_list_feed(list.get(), block, static_cast<size_t>(std::cin.gcount()), &failure);
  if (kind == STEUER_OK) kind = steuer_list_finish(list.get(), &failure);
  if (kind != STEUER_OK) {
    std::cerr << steuer_failure_text(failure) << '\n';
    steuer_failure_free(failure);
    return 2;
  }
  std::cerr << steuer_list_rows(list.get()) << " rows, " << steuer_list_failed(list.get()) << " failed\n";
  return steuer_list_failed(list.get()) > 0 ? 1 : 0;
}
