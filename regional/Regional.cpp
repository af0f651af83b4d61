// SPDX-License-Identifier: MIT
#include "Regional.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace regional {

char32_t DecimalSeparator() {
  QByteArray name;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    name = qgetenv(variable);
    if (!name.isEmpty()) break;
  }
  if (name.isEmpty()) return U'.';
  const QLocale locale(QString::fromLocal8Bit(name));
  if (locale.language() == QLocale::C) return U'.';
  const QList<uint> separator = locale.decimalPoint().toUcs4();
  return separator.size() == 1 ? static_cast<char32_t>(separator.front()) : U'.';
}

}  // namespace regional
