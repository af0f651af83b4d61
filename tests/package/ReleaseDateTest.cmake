# SPDX-License-Identifier: MIT
# The release date's derived forms against hand-checked dates: leap days,
# centuries, the epoch itself. Run with cmake -P.
set(cases
    "2026-12-15|1797292800|Tue, 15 Dec 2026 00:00:00 +0000|December 2026"
    "1970-01-01|0|Thu, 01 Jan 1970 00:00:00 +0000|January 1970"
    "2000-02-29|951782400|Tue, 29 Feb 2000 00:00:00 +0000|February 2000"
    "2024-03-01|1709251200|Fri, 01 Mar 2024 00:00:00 +0000|March 2024"
    "1999-12-31|946598400|Fri, 31 Dec 1999 00:00:00 +0000|December 1999"
    "2100-03-01|4107542400|Mon, 01 Mar 2100 00:00:00 +0000|March 2100")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 STEUER_RELEASE_DATE)
  list(GET fields 1 epoch)
  list(GET fields 2 rfc2822)
  list(GET fields 3 month)
  include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ReleaseDate.cmake)
  if(NOT STEUER_RELEASE_EPOCH STREQUAL epoch OR NOT STEUER_RELEASE_DATE_RFC2822 STREQUAL rfc2822
     OR NOT STEUER_RELEASE_MONTH STREQUAL month)
    message(FATAL_ERROR
            "${STEUER_RELEASE_DATE}: ${STEUER_RELEASE_EPOCH} '${STEUER_RELEASE_DATE_RFC2822}' '${STEUER_RELEASE_MONTH}'")
  endif()
endforeach()
message("release dates: all agree")
