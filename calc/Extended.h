// SPDX-License-Identifier: MIT
#pragma once

// The number type every calculation computes with: the x87 80-bit extended
// format (64-bit significand, rounding to nearest/even), bit for bit on any
// CPU. On x86 the unit itself computes it; elsewhere, or when the build asks
// for it (STEUER_EXTENDED=portable), integer arithmetic does. The two builds'
// functions live in different inline namespaces, so both can be linked into
// one program that compares them. The build chooses (calc/CMakeLists.txt).
#if defined(STEUER_EXTENDED_X87) == defined(STEUER_EXTENDED_PORTABLE)
#error "define exactly one of STEUER_EXTENDED_X87 and STEUER_EXTENDED_PORTABLE"
#endif

#ifdef STEUER_EXTENDED_X87
#include "X87Extended.h"
#define STEUER_BACKEND_NAMESPACE backend_x87
#else
#include "PortableExtended.h"
#define STEUER_BACKEND_NAMESPACE backend_portable
#endif

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {
#ifdef STEUER_EXTENDED_X87
using Extended = X87Extended;
#else
using Extended = PortableExtended;
#endif
}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
