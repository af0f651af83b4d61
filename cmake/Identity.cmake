# SPDX-License-Identifier: MIT
# The release's identity, spelled here once: the application id (desktop
# entry, icons, metadata), the window's title, the version (project()) and
# the release date. The programs read it from the generated header
# <identity/Identity.h> (target steuer_identity), the scripts from the
# generated identity.sh in the build folder, the data files as @VARIABLES@.
set(STEUER_APP_ID de.kelvora.steuer)
set(STEUER_WINDOW_TITLE "Steuerberechnung Kelvora")
set(STEUER_RELEASE_DATE 2026-12-15)
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)

set(_root ${PROJECT_BINARY_DIR}/include/identity)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Identity.h.in ${_root}/identity/Identity.h @ONLY)
add_library(steuer_identity INTERFACE)
target_include_directories(steuer_identity INTERFACE ${_root})
configure_file(${CMAKE_CURRENT_LIST_DIR}/identity.sh.in ${PROJECT_BINARY_DIR}/identity.sh @ONLY)
