#include "IcsText.h"

#include <libical/ical.h>

#include <memory>

namespace quelin {

namespace {

constexpr const char* kProductId = "-//quelin//quelin " QUELIN_VERSION "//EN";
constexpr const char* kIcsVersion = "2.0";
constexpr const char* kCalendarNameProperty = "X-WR-CALNAME";
constexpr const char* kCategory = "Moon";

struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct BufferFree {
  void operator()(char* text) const { icalmemory_free_buffer(text); }
};

icaltimetype UtcTime(int year, int month, int day, int hour, int minute, int second) {
  icaltimetype time = icaltime_null_time();
  time.year = year;
  time.month = month;
  time.day = day;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  time.is_date = 0;
  return icaltime_set_timezone(&time, icaltimezone_get_utc_timezone());
}

icaltimetype UtcTime(const cctz::civil_second& second) {
  return UtcTime(static_cast<int>(second.year()), second.month(), second.day(), second.hour(),
                 second.minute(), second.second());
}

void AddEvent(icalcomponent* calendar, const CalendarEvent& event, const icaltimetype& stamp) {
  icalcomponent* vevent = icalcomponent_new_vevent();
  icalcomponent_add_property(vevent, icalproperty_new_uid(event.uid.c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stamp));
  icalcomponent_add_property(vevent, icalproperty_new_dtstart(UtcTime(event.start)));
  // An instant is a DTSTART alone: DTEND must come after DTSTART.
  if (event.end) icalcomponent_add_property(vevent, icalproperty_new_dtend(UtcTime(*event.end)));
  icalcomponent_add_property(vevent, icalproperty_new_summary(event.summary.c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_description(event.description.c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_categories(kCategory));
  icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  if (event.place) {
    icalcomponent_add_property(vevent, icalproperty_new_location(event.location.c_str()));
    icalcomponent_add_property(
        vevent, icalproperty_new_geo(icalgeotype{event.place->latitude, event.place->longitude}));
  }
  icalcomponent_add_component(calendar, vevent);
}

}  // namespace

std::string IcsText(const IcsHeader& header, const std::vector<CalendarEvent>& events) {
  const Component calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_version(kIcsVersion));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  // No METHOD: the file is a calendar to import, no scheduling message
  // (METHOD:PUBLISH would need an ORGANIZER in every event).
  icalproperty* name = icalproperty_new_x(header.name.c_str());
  icalproperty_set_x_name(name, kCalendarNameProperty);
  icalcomponent_add_property(calendar.get(), name);
  const icaltimetype stamp = UtcTime(header.stamp);
  for (const CalendarEvent& event : events) AddEvent(calendar.get(), event, stamp);
  const std::unique_ptr<char, BufferFree> text(icalcomponent_as_ical_string_r(calendar.get()));
  return text ? std::string(text.get()) : std::string();
}

}  // namespace quelin
