// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <span>

namespace winlib {

// A typeface a form is designed in.
struct Typeface {
  const char* family;
  // Font files of the family, below the data folders (XDG_DATA_DIRS), for
  // a system that does not have the family installed.
  std::span<const char* const> files = {};
};

// Makes the typeface available: the system's own, else its files. Returns
// false when neither exists (fonts then fall back to a similar sans-serif).
// Each family is looked for once.
bool EnsureTypeface(const Typeface& face);

// The family (or its fallback) at a character height in pixels.
QFont FaceFont(const char* family, int pixelHeight, bool bold = false);

// The font's full character cell in pixels: the ascent plus descent it
// declares for Windows (usWinAscent + usWinDescent of its OS/2 table, each
// scaled to the pixel size). Falls back to QFontMetrics for fonts without
// that table.
int LineHeight(const QFont& font);

// How many pixels to the right a bold caption in `font` is drawn again to
// look bold: 0 for a regular font or a bold face with heavier strokes than
// the regular one. Some bold faces (fonts-wine's Tahoma) only widen the
// spacing and keep regular strokes; those are thickened by overstriking.
int SyntheticBoldOffset(const QFont& font);

}  // namespace winlib
