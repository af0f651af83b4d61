# SPDX-License-Identifier: MIT
# From STEUER_RELEASE_DATE (YYYY-MM-DD): STEUER_RELEASE_EPOCH, its midnight
# UTC in seconds since 1970, and STEUER_RELEASE_DATE_RFC2822, as Debian's
# changelog writes it ("Tue, 15 Dec 2026 00:00:00 +0000"), and
# STEUER_RELEASE_MONTH, as manual pages date themselves ("December 2026").
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _ "${STEUER_RELEASE_DATE}")
if(NOT CMAKE_MATCH_0)
  message(FATAL_ERROR "STEUER_RELEASE_DATE must be YYYY-MM-DD, not ${STEUER_RELEASE_DATE}")
endif()
math(EXPR _year "${CMAKE_MATCH_1}")
math(EXPR _month "${CMAKE_MATCH_2}")  # math() reads 08 and 09 as decimal
math(EXPR _day "${CMAKE_MATCH_3}")

# Days since 1970-01-01 in the proleptic Gregorian calendar, counting years
# from March so that the leap day comes last (Howard Hinnant's days_from_civil).
if(_month LESS_EQUAL 2)
  math(EXPR _y "${_year} - 1")
else()
  set(_y ${_year})
endif()
math(EXPR _era "${_y} / 400")
math(EXPR _year_of_era "${_y} - ${_era} * 400")
math(EXPR _shifted_month "(${_month} + 9) % 12")
math(EXPR _day_of_year "(153 * ${_shifted_month} + 2) / 5 + ${_day} - 1")
math(EXPR _day_of_era "${_year_of_era} * 365 + ${_year_of_era} / 4 - ${_year_of_era} / 100 + ${_day_of_year}")
math(EXPR _days "${_era} * 146097 + ${_day_of_era} - 719468")
math(EXPR STEUER_RELEASE_EPOCH "${_days} * 86400")

# 1970-01-01 was a Thursday.
math(EXPR _weekday "(${_days} + 4) % 7")
set(_weekdays Sun Mon Tue Wed Thu Fri Sat)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _weekdays ${_weekday} _weekday_name)
math(EXPR _month_index "${_month} - 1")
list(GET _months ${_month_index} _month_name)
set(STEUER_RELEASE_DATE_RFC2822 "${_weekday_name}, ${CMAKE_MATCH_3} ${_month_name} ${_year} 00:00:00 +0000")
set(_month_names January February March April May June July August September October November December)
list(GET _month_names ${_month_index} _month_full)
set(STEUER_RELEASE_MONTH "${_month_full} ${_year}")
