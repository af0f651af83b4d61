// SPDX-License-Identifier: MIT
// The decimal separator of steuer-cli under node, which has no Qt: the
// locale's data come from node's ICU through Intl. A POSIX name such as
// de_DE.UTF-8@euro is read as the language tag de-DE.
#include <emscripten.h>

#include "DecimalSeparator.h"
#include "calc/AmountFormat.h"

namespace {

// clang-format off
EM_JS(int, IntlDecimalSeparator, (), {
  const env = typeof process === "object" ? process.env : {};
  const name = [env.LC_ALL, env.LC_NUMERIC, env.LANG].find(value => value) || "";
  const tag = name.replace(/[.@].*$/, "").replace(/_/g, "-");
  const point = 46;
  if (tag === "" || tag === "C" || tag === "POSIX") return point;
  try {
    if (Intl.NumberFormat.supportedLocalesOf([tag]).length === 0) return point;
    const part = new Intl.NumberFormat(tag).formatToParts(1.5).find(p => p.type === "decimal");
    const characters = part ? Array.from(part.value) : [];
    return characters.length === 1 ? characters[0].codePointAt(0) : point;
  } catch (e) {
    return point;
  }
});
// clang-format on

}  // namespace

namespace regional {

char32_t DecimalSeparator() {
  const auto c = static_cast<char32_t>(IntlDecimalSeparator());
  return steuer::UsableDecimalSeparator(c) ? c : U'.';
}

}  // namespace regional
