// SPDX-License-Identifier: MIT
#include "Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStandardPaths>
#include <cmath>

namespace winlib {
namespace {

// Font tables store numbers high byte first. The casts keep bytes from 0x80 up from turning
// negative: 0x08 0x01 gives 2049. The caller must have checked that offset + 1 lies inside the
// table.
int BigEndian16(const QByteArray& table, int offset) {
  return (static_cast<unsigned char>(table[offset]) << 8) | static_cast<unsigned char>(table[offset + 1]);
}

// The ink a text leaves in `font`: the sum of its coverage over all pixels.
double InkOf(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  QImage image(metrics.horizontalAdvance(text) + 2 * metrics.height(), 2 * metrics.height(),
               QImage::Format_Grayscale8);
  image.fill(0);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // The y passed here is the baseline. With ascent 16 and height 20 it is 28, so the text spans
  // rows 12 to 32 of 40 and nothing is clipped from the sum.
  painter.drawText(metrics.height(), metrics.height() + metrics.ascent() / 2, text);
  painter.end();
  double ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) ink += line[x];
  }
  return ink;
}

}  // namespace

bool EnsureTypeface(const Typeface& face) {
  static QHash<QString, bool> available;
  const QString family = QString::fromUtf8(face.family);
  // A failed search is remembered too, so files added later are not noticed while the program
  // runs.
  if (const auto known = available.constFind(family); known != available.cend()) return *known;
  bool found = QFontDatabase::families().contains(family);
  if (!found) {
    for (const char* file : face.files) {
      const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, file);
      // No early exit: each file is registered, and one success is enough for true.
      found |= !path.isEmpty() && QFontDatabase::addApplicationFont(path) >= 0;
    }
  }
  available.insert(family, found);
  return found;
}

QFont FaceFont(const char* family, int pixelHeight, bool bold) {
  QFont font(QString::fromUtf8(family));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

int LineHeight(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2");
  const QByteArray head = raw.fontTable("head");
  constexpr int kWinAscent = 74, kWinDescent = 76, kUnitsPerEm = 18;
  // An absent table arrives empty and also ends here.
  if (os2.size() < kWinDescent + 2 || head.size() < kUnitsPerEm + 2) return QFontMetrics(font).height();
  const double units = BigEndian16(head, kUnitsPerEm);
  // A font sized in points reports -1 as its pixel size.
  const double pixels = font.pixelSize() > 0 ? font.pixelSize() : raw.pixelSize();
  // Ascent and descent are rounded separately: at 13 pixels and 2048 units, 2049 and 423 give 13 +
  // 3 = 16.
  const auto scaled = [&](int value) { return static_cast<int>(std::lround(value * pixels / units)); };
  return scaled(BigEndian16(os2, kWinAscent)) + scaled(BigEndian16(os2, kWinDescent));
}

int SyntheticBoldOffset(const QFont& font) {
  if (!font.bold()) return 0;
  QFont regular = font;
  regular.setBold(false);
  // A real bold face carries about half as much ink again as the regular.
  constexpr double kThinBold = 1.2;
  const QString sample = QStringLiteral("Hamburg");
  // Ink ignores spacing, so a face that is merely wider stays below the threshold.
  if (InkOf(font, sample) >= kThinBold * InkOf(regular, sample)) return 0;
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
  // Rounded to nearest: 13 pixels give 1, 24 give 2; tiny sizes still get 1.
  return std::max(1, (pixels + 8) / 16);  // stems of a bold face: about 1/16 em more
}

}  // namespace winlib
