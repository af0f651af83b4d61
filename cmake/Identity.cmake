# SPDX-License-Identifier: MIT
# The release's identity, spelled here once: the application id (desktop
# entry, icons, metadata), the window's title, the version (project()) and
# the release date. The programs read it from the generated header
# <identity/Identity.h> (target steuer_identity), the scripts from the
# generated identity.sh in the build folder, the data files as @VARIABLES@.
set(STEUER_APP_ID de.kelvora.steuer)
set(STEUER_WINDOW_TITLE "Steuerberechnung Kelvora")
# The program's name as the title of its boxes: the window makes it from its
# file's name (steuer); the web page has none and takes this.
set(STEUER_BOX_TITLE "Steuer")
set(STEUER_RELEASE_DATE 2026-12-15)
# The Info box's text, the same in every edition of the program, a line at a
# time.
set(STEUER_INFO_LINES "Version ${PROJECT_VERSION}" Kelvora Flensburg "" "Wir übernehmen keine Haftung"
    "für die Richtigkeit der" "berechneten Steuerhöhe")
# As one text in C and in bash's $'...' (quoted: the empty line stays).
string(REPLACE ";" "\\n" STEUER_INFO_TEXT_C "${STEUER_INFO_LINES}")

include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)

set(_root ${PROJECT_BINARY_DIR}/include/identity)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Identity.h.in ${_root}/identity/Identity.h @ONLY)
add_library(steuer_identity INTERFACE)
target_include_directories(steuer_identity INTERFACE ${_root})
configure_file(${CMAKE_CURRENT_LIST_DIR}/identity.sh.in ${PROJECT_BINARY_DIR}/identity.sh @ONLY)
