// SPDX-License-Identifier: MIT
#include "Pow10.h"

namespace steuer {
inline namespace STEUER_BACKEND_NAMESPACE {
// The spans' fixed extents check the tables' sizes.
Pow10Tables GetPow10Tables() noexcept { return {kPow10Small, kPow10Medium, kPow10Large}; }

}  // namespace STEUER_BACKEND_NAMESPACE
}  // namespace steuer
