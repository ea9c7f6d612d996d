// The programs beside quelin that carry out the forms whose libraries the
// other forms must not load, by the names they are installed under.
#pragma once

#include <string_view>

#include "CommandLine.h"

namespace quelin {

inline constexpr std::string_view kCalendarProgram = "quelin-calendar";  // the drawing
inline constexpr std::string_view kIcsProgram = "quelin-ics";            // iCalendar files

// The helper program of a request that IsHelperRequest names.
inline std::string_view HelperProgramOf(Request request) {
  return request == Request::CalendarYear || request == Request::CalendarMonth ? kCalendarProgram
                                                                               : kIcsProgram;
}

}  // namespace quelin
