// SPDX-License-Identifier: MIT
#pragma once

// The byte-order marks a text may start with: the line mode skips UTF-8's
// and reads UTF-16 by its, lists keep whichever they came with.
#include <string_view>

namespace text {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

}  // namespace text
