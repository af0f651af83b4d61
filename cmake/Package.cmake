# SPDX-License-Identifier: MIT
# The Debian packages: cpack -G DEB in the build tree gives, each as
# <name>_<version>_<arch>.deb, steuer (the programs), libsteuer1 (the
# shared library) and libsteuer-dev (what programs are built against it
# with), from the install components of those names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME steuer)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs library development)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME steuer)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libsteuer1)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libsteuer-dev)
# And the Python module, python3-steuer, where it is built.
if(TARGET steuer_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-steuer)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  # The module is built for this Python version's interface.
  string(REPLACE "." ";" python_version ${STEUER_PYTHON_VERSION})
  list(GET python_version 0 major)
  list(GET python_version 1 minor)
  math(EXPR next_minor "${minor} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3 (>= ${major}.${minor}), python3 (<< ${major}.${next_minor})")
endif()
set(CPACK_PACKAGE_VENDOR Kelvora)
# Each package's description starts with its own synopsis line; CPack would
# put CPACK_PACKAGE_DESCRIPTION_SUMMARY in front of every one, so it stays
# unset.
set(programs_summary "calculator for wage tax, social contributions and VAT")
set(CPACK_PACKAGE_DESCRIPTION
    "Steuerberechnung is a small German-language desktop calculator for amounts in\n"
    "kroner. Its page Lohnsteuer computes the wage tax of a gross wage, the social\n"
    "contributions and their total, and shows the levies' share of the wage as a\n"
    "number, a sentence and a bar. Its page Mehrwertsteuer computes 20 % VAT on a\n"
    "price. steuer-cli does the same calculations for many amounts at once.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "${programs_summary}\n${CPACK_PACKAGE_DESCRIPTION}")
set(library_description
    "The calculations of Steuerberechnung, the calculator for amounts in kroner,\n"
    "behind a stable C interface: wage tax, social contributions and their share\n"
    "of a wage, 20 % VAT on a price, amounts read and written as the programs do,\n"
    "and payroll or price lists as spreadsheets export them, with the results\n"
    "added as columns; each to the bit as the programs compute it.")
string(JOIN "" library_description ${library_description})
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "wage levies and VAT in kroner (shared library)\n${library_description}")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION
    "wage levies and VAT in kroner (Python 3 module)\n${library_description}\n"
    "This package holds the module steuer: import steuer.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "wage levies and VAT in kroner (development files)\n${library_description}\n"
    "This package holds the header steuer.h, the pkg-config and CMake files\n"
    "(find_package(Steuer)) and the manual page libsteuer(3).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libsteuer1 (= ${PROJECT_VERSION})")
# The library's dependency information for programs linked against it (the
# shlibs file, and the symbols file that says since which version each
# symbol is there) and dpkg's ldconfig trigger, in place of the ldconfig
# calls CPack would write into maintainer scripts.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/deb)
configure_file(${PROJECT_SOURCE_DIR}/libsteuer/symbols.in ${PROJECT_BINARY_DIR}/deb/symbols @ONLY)
file(WRITE ${PROJECT_BINARY_DIR}/deb/shlibs "libsteuer ${STEUER_LIBRARY_SOVERSION} libsteuer1 (>= ${PROJECT_VERSION})\n")
file(WRITE ${PROJECT_BINARY_DIR}/deb/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/deb/symbols ${PROJECT_BINARY_DIR}/deb/shlibs ${PROJECT_BINARY_DIR}/deb/triggers)
# CPack writes ldconfig into the scripts it makes unless the package brings
# its own; the trigger does that work, so these do nothing, which lintian
# is told (data/libsteuer1.lintian-overrides).
foreach(script postinst postrm)
  file(WRITE ${PROJECT_BINARY_DIR}/deb/${script} "#!/bin/sh\nset -e\n")
  file(CHMOD ${PROJECT_BINARY_DIR}/deb/${script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  list(APPEND CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/deb/${script})
endforeach()
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(STEUER_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${STEUER_HOMEPAGE})
endif()
# Library dependencies come from dpkg-shlibdeps. The program works without
# the rest, which only improve it (Debian policy 7.2): the Tahoma-compatible
# face, Qt's own texts in the user's language, and running natively on
# Wayland desktops.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs compute through libsteuer, the one built with them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/libsteuer)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "libsteuer1 (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "fonts-wine, qt6-translations-l10n, qt6-wayland")
# The default build keeps debug information; the package does not.
set(CPACK_STRIP_FILES ON)

# The package's architecture is the one the programs are built for.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${STEUER_DEB_ARCH})
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProject.cmake.in ${PROJECT_BINARY_DIR}/CPackProject.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProject.cmake)
include(CPack)
