// SPDX-License-Identifier: MIT
// Preloaded into a program under test: every allocation of
// STEUER_MALLOC_LIMIT bytes or more fails as it would with the memory used
// up, so that the program's handling of that can be seen.
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" void* __libc_malloc(std::size_t size);

namespace {
std::size_t Limit() {
  static const std::size_t limit = [] {
    const char* text = std::getenv("STEUER_MALLOC_LIMIT");
    return text ? static_cast<std::size_t>(std::strtoull(text, nullptr, 10)) : 0;
  }();
  return limit;
}
}  // namespace

extern "C" void* malloc(std::size_t size) {
  if (Limit() != 0 && size >= Limit()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(size);
}
