# SPDX-License-Identifier: MIT
# The Debian package: cpack -G DEB in the build tree gives steuer_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME steuer)
set(CPACK_PACKAGE_VENDOR Kelvora)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for wage tax, social contributions and VAT")
set(CPACK_PACKAGE_DESCRIPTION
    "Steuerberechnung is a small German-language desktop calculator for amounts in\n"
    "kroner. Its page Lohnsteuer computes the wage tax of a gross wage, the social\n"
    "contributions and their total, and shows the levies' share of the wage as a\n"
    "number, a sentence and a bar. Its page Mehrwertsteuer computes 20 % VAT on a\n"
    "price. steuer-cli does the same calculations for many amounts at once.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
if(STEUER_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${STEUER_HOMEPAGE})
endif()
# Library dependencies come from dpkg-shlibdeps. The program works without
# the rest, which only improve it (Debian policy 7.2): the Tahoma-compatible
# face, Qt's own texts in the user's language, and running natively on
# Wayland desktops.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-translations-l10n, qt6-wayland")
# The default build keeps debug information; the package does not.
set(CPACK_STRIP_FILES ON)

# The package's architecture is the one the programs are built for.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${STEUER_DEB_ARCH})
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProject.cmake.in ${PROJECT_BINARY_DIR}/CPackProject.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProject.cmake)
include(CPack)
