// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace winlib {

// Makes "Tahoma" available: the system's own, else the compatible face that
// Debian's fonts-wine installs outside fontconfig's folders (found below the
// data folders, XDG_DATA_DIRS). Returns false when neither exists (fonts
// then fall back to a similar sans-serif).
bool EnsureTahoma();

// Tahoma (or its fallback) at a character height in pixels.
QFont TahomaFont(int pixelHeight, bool bold = false);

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
