// SPDX-License-Identifier: MIT
// Writes the program's compiled-in icon as PNG, for the icon theme.
#include <QImage>
#include <cstdio>

#include "ui/AppIcon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  return QImage(AppIconXpm()).save(argv[1], "PNG") ? 0 : 1;
}
