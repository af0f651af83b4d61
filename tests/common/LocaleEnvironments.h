// SPDX-License-Identifier: MIT
#pragma once

// Environments and what each must give, for the window and for steuer-cli:
// the decimal separator comes from LC_ALL, else LC_NUMERIC, else LANG; the
// language of Qt's own texts from LC_ALL, else LC_MESSAGES, else LANG. An
// empty variable counts as unset; an unknown locale is C.
struct LocaleEnvironment {
  const char* variables;  // as "NAME=value" words; the others unset
  char separator;
  bool germanQtTexts;
};

inline constexpr LocaleEnvironment kLocaleEnvironments[] = {
    {"", '.', false},
    {"LANG=de_DE.UTF-8", ',', true},
    {"LANG=C", '.', false},
    {"LANG=xx_YY", '.', false},
    {"LANG=C LC_NUMERIC=de_DE.UTF-8", ',', false},
    {"LANG=de_DE.UTF-8 LC_NUMERIC=C", '.', true},
    {"LANG=C LC_MESSAGES=de_DE.UTF-8", '.', true},
    {"LANG=de_DE.UTF-8 LC_MESSAGES=C", ',', false},
    {"LC_ALL=C LC_NUMERIC=de_DE.UTF-8 LC_MESSAGES=de_DE.UTF-8 LANG=de_DE.UTF-8", '.', false},
    {"LC_ALL=de_DE.UTF-8 LC_NUMERIC=C LC_MESSAGES=C LANG=C", ',', true},
    {"LC_ALL=en_US.UTF-8 LANG=de_DE.UTF-8", '.', false},
    {"LC_ALL= LC_NUMERIC= LANG=de_DE.UTF-8", ',', true},
};
