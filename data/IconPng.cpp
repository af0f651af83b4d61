// SPDX-License-Identifier: MIT
// Writes the program's compiled-in icon as PNG, for the icon theme.
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <cstdio>
#include <cstring>

#include "ui/AppIcon.h"

int main(int argc, char** argv) {
  const std::size_t length = argc == 2 ? std::strlen(argv[1]) : 0;
  if (length <= 4 || std::strcmp(argv[1] + length - 4, ".png") != 0) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  if (QFileInfo(path).isSymLink()) {
    std::fprintf(stderr, "%s: %s is a symbolic link; not writing through it\n", argv[0], argv[1]);
    return 1;
  }
  // Written beside the target and renamed over it: an existing file is only
  // ever replaced whole, never left half-written.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || !QImage(AppIconXpm()).save(&out, "PNG") || !out.commit()) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], qPrintable(out.errorString()));
    return 1;
  }
  return 0;
}
