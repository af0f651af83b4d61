// SPDX-License-Identifier: MIT
// Emscripten 3.1.6's libc++ lacks std::bit_cast; the compiler's builtin is
// what later libraries implement it with. Included before every source of
// the WebAssembly build.
#pragma once

#include <bit>
#include <type_traits>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
