// SPDX-License-Identifier: MIT
#include "Regional.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <initializer_list>

#include "calc/AmountFormat.h"

namespace regional {

namespace {

// The locale that the first of `variables` that is set names; C when none is.
QLocale LocaleOf(std::initializer_list<const char*> variables) {
  for (const char* variable : variables) {
    const QByteArray name = qgetenv(variable);
    if (!name.isEmpty()) return QLocale(QString::fromLocal8Bit(name));
  }
  return QLocale::c();
}

}  // namespace

QLocale MessagesLocale() { return LocaleOf({"LC_ALL", "LC_MESSAGES", "LANG"}); }

// Qt's locale data, so that it works without generated system locales.
char32_t DecimalSeparator() {
  const QLocale locale = LocaleOf({"LC_ALL", "LC_NUMERIC", "LANG"});
  if (locale.language() == QLocale::C) return U'.';
  const QList<uint> separator = locale.decimalPoint().toUcs4();
  if (separator.size() != 1) return U'.';
  const auto c = static_cast<char32_t>(separator.front());
  return steuer::UsableDecimalSeparator(c) ? c : U'.';
}

}  // namespace regional
