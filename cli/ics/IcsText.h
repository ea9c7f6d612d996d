// An iCalendar file (RFC 5545) of calendar events, written by libical,
// which folds and escapes as the standard asks.
#pragma once

#include <cctz/civil_time.h>

#include <string>
#include <vector>

#include "CalendarEvents.h"

namespace quelin {

struct IcsHeader {
  std::string name;          // the calendar's name for the apps that show one
  cctz::civil_second stamp;  // UT: when the file was made (DTSTAMP)
};

// VERSION, PRODID, CALSCALE and the calendar's name, then one VEVENT per
// event: UID, DTSTAMP, DTSTART in UTC (and DTEND for an event with an end),
// SUMMARY, DESCRIPTION, LOCATION and GEO when it has a place, TRANSP
// TRANSPARENT (the Moon keeps no one busy). Lines end in CR LF.
std::string IcsText(const IcsHeader& header, const std::vector<CalendarEvent>& events);

}  // namespace quelin
