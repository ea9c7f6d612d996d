/*
 * Turns computed eclipses, apsides, phases, moonrises and moonsets, and moonless dark windows into
 * calendar events, one function for each sort of list. Each walks its list in order and appends an
 * event for every item it keeps, so an empty list gives no events. Start and end minutes come from
 * the universal clock, and the descriptions label them UT. A UID is made from a kind and a minute,
 * with the place added where the event depends on the observer. Wording comes from tables indexed
 * by the enums' values, with no bounds check.
 */
#include "CalendarEvents.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <variant>

#include "CivilClock.h"
#include "EventUid.h"
#include "NightWords.h"
#include "PlaceLabel.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

// By PhaseKind: the kinds in UIDs and what a person reads.
constexpr const char* kPhaseKinds[] = {"new-moon", "first-quarter", "full-moon", "last-quarter"};
// The order must follow the enum's values, as in the table above: the phase of value 2 takes
// "full-moon" for its UID and "Full moon" for its summary. A new enumerator needs an entry in
// both.
constexpr const char* kPhaseSummaries[] = {"New moon", "First quarter", "Full moon",
                                           "Last quarter"};
// A fragment, not a sentence: PhaseEvents puts it after a colon and adds the full stop.
constexpr const char* kPhasesMethod =
    "the instant the Moon's apparent longitude minus the Sun's is a multiple of 90 degrees, "
    "from quelin's precise ephemeris";
constexpr const char* kRiseSetMethod =
    "the Moon's upper limb on the horizon at sea level, 34' of refraction, "
    "from quelin's precise ephemeris";
// By LunarEclipseKind and SolarEclipseKind.
constexpr const char* kLunarSummaries[] = {"Penumbral lunar eclipse", "Partial lunar eclipse",
                                           "Total lunar eclipse"};
constexpr const char* kSolarSummaries[] = {"Partial solar eclipse", "Annular solar eclipse",
                                           "Total solar eclipse", "Hybrid solar eclipse"};
// By LunarContact.
constexpr const char* kContactWords[] = {"enters the penumbra",  "partial eclipse begins",
                                         "total eclipse begins", "total eclipse ends",
                                         "partial eclipse ends", "leaves the penumbra"};
// By ApsisKind.
constexpr const char* kApsisKinds[] = {"perigee", "apogee"};
constexpr const char* kApsisSummaries[] = {"Perigee", "Apogee"};
// Only lunar eclipses end with this, since the shadow rule concerns the Earth's shadow;
// SolarEclipseEvent writes its own closing words.
constexpr const char* kEclipsesMethod =
    "from quelin's precise ephemeris, the Earth's shadow by Danjon's rule";
// Ample for a day and minute, "2024-03-15 07:05 UT" being 19 characters. snprintf cuts longer text
// to 63 characters and still ends it with a null.
constexpr std::size_t kTextCapacity = 64;
// The kinds of a moonless dark window, by what counts as dark.
constexpr const char* kDarkKind = "moonless-dark";
// A kind of its own, so that a nautical window and a fully dark one starting in the same minute at
// the same place are not given the same kind for their UIDs.
constexpr const char* kNauticalDarkKind = "moonless-nautical-dark";

std::string DayText(const cctz::civil_minute& minute) {
  std::array<char, kTextCapacity> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", static_cast<int>(minute.year()),
                minute.month(), minute.day());
  return text.data();
}

// A civil minute carries no zone and the "UT" is fixed text, so pass only minutes taken from the
// universal clock.
std::string MinuteText(const cctz::civil_minute& minute) {
  std::array<char, kTextCapacity> text{};
  std::snprintf(text.data(), text.size(), "%s %02d:%02d UT", DayText(minute).c_str(), minute.hour(),
                minute.minute());
  return text.data();
}

// Fixed decimals, rounded by printf: 1.23456 with 3 decimals gives "1.235", and 0 decimals leaves
// out the point.
std::string Number(double value, int decimals) {
  std::array<char, kTextCapacity> text{};
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  return text.data();
}

// The event spans the first to the last contact, while its UID rests on the greatest eclipse.
CalendarEvent LunarEclipseEvent(const precise::LunarEclipse& eclipse) {
  const CivilClock universal = CivilClock::Universal();
  const std::size_t kind = static_cast<std::size_t>(eclipse.kind);
  CalendarEvent event;
  // A missing outer contact falls back on the greatest eclipse, so the start is always set; with
  // both missing, start and end are the same minute and no end is written.
  const precise::Instant first = eclipse.contacts.front().value_or(eclipse.greatest);
  const precise::Instant last = eclipse.contacts.back().value_or(eclipse.greatest);
  event.start = universal.PrintedMinute(first);
  // A span has an end after its start; an eclipse within one minute is an instant.
  if (const cctz::civil_minute end = universal.PrintedMinute(last); end > event.start) {
    event.end = end;
  }
  // Taken from the greatest eclipse, not from event.start, so a change in the computed first
  // contact alone leaves the UID's inputs as they were.
  event.uid = EventUid("lunar-eclipse", universal.PrintedMinute(eclipse.greatest));
  event.summary = kLunarSummaries[kind];
  std::string text = event.summary + ", greatest at " +
                     MinuteText(universal.PrintedMinute(eclipse.greatest)) + ", umbral magnitude " +
                     Number(eclipse.umbralMagnitude, 3) + ", penumbral magnitude " +
                     Number(eclipse.penumbralMagnitude, 3) + ".";
  // The index ties a contact to its words, so kContactWords must keep the contacts' order.
  // Contacts that don't happen are passed over: with the two of totality empty, the text goes from
  // "partial eclipse begins" straight to "partial eclipse ends".
  for (std::size_t c = 0; c < precise::kLunarContactCount; ++c) {
    if (!eclipse.contacts[c]) continue;
    text += std::string(" ") + MinuteText(universal.PrintedMinute(*eclipse.contacts[c])) + ": " +
            kContactWords[c] + ".";
  }
  event.description = text + " Seen wherever the Moon is up; " + kEclipsesMethod + ".";
  return event;
}

// An instant without an end, at the greatest eclipse. The place of greatest eclipse appears only
// in the description; event.place stays unset, as does the location.
CalendarEvent SolarEclipseEvent(const precise::SolarEclipse& eclipse) {
  const CivilClock universal = CivilClock::Universal();
  CalendarEvent event;
  event.start = universal.PrintedMinute(eclipse.greatest);
  event.uid = EventUid("solar-eclipse", event.start);
  event.summary = kSolarSummaries[static_cast<std::size_t>(eclipse.kind)];
  const precise::GroundPlace greatest{eclipse.latitude, eclipse.longitude};
  // ", not central" is added only to an eclipse that is neither central nor partial; for a partial
  // one it would say nothing new.
  event.description =
      event.summary + ", greatest at " + MinuteText(event.start) + " at " + PlaceLabel(greatest) +
      ", magnitude " + Number(eclipse.magnitude, 3) +
      (eclipse.central || eclipse.kind == precise::SolarEclipseKind::Partial ? ""
                                                                             : ", not central") +
      "; seen only on part of the Earth. " + "From quelin's precise ephemeris.";
  return event;
}

}  // namespace

std::vector<CalendarEvent> EclipseEvents(const std::vector<precise::Eclipse>& eclipses) {
  std::vector<CalendarEvent> events;
  for (const precise::Eclipse& eclipse : eclipses) {
    if (const auto* lunar = std::get_if<precise::LunarEclipse>(&eclipse)) {
      events.push_back(LunarEclipseEvent(*lunar));
    } else {
      // Anything not lunar is taken as solar: std::get would throw std::bad_variant_access on a
      // further alternative, so a new sort of eclipse needs its own branch.
      events.push_back(SolarEclipseEvent(std::get<precise::SolarEclipse>(eclipse)));
    }
  }
  return events;
}

std::vector<CalendarEvent> ApsisEvents(const std::vector<precise::Apsis>& apsides) {
  const CivilClock universal = CivilClock::Universal();
  std::vector<CalendarEvent> events;
  for (const precise::Apsis& apsis : apsides) {
    const std::size_t kind = static_cast<std::size_t>(apsis.kind);
    CalendarEvent event;
    event.start = universal.PrintedMinute(apsis.instant);
    event.uid = EventUid(kApsisKinds[kind], event.start);
    event.summary = kApsisSummaries[kind];
    event.description = event.summary + " at " + MinuteText(event.start) + ": the Moon " +
                        Number(apsis.distanceKm, 0) + " km from the Earth's centre.";
    // The sentence is written only when the apsis carries a full moon; the "within a day" is taken
    // from the search's result and not checked here.
    if (apsis.fullMoon) {
      event.description += " A full moon at " +
                           MinuteText(universal.PrintedMinute(apsis.fullMoon->instant)) +
                           " comes within a day of it.";
    }
    events.push_back(std::move(event));
  }
  return events;
}

std::vector<CalendarEvent> PhaseEvents(const std::vector<precise::MoonPhase>& phases) {
  const CivilClock universal = CivilClock::Universal();
  std::vector<CalendarEvent> events;
  for (const precise::MoonPhase& phase : phases) {
    const std::size_t kind = static_cast<std::size_t>(phase.kind);
    CalendarEvent event;
    event.start = universal.PrintedMinute(phase.instant);
    event.uid = EventUid(kPhaseKinds[kind], event.start);
    event.summary = kPhaseSummaries[kind];
    event.description =
        event.summary + " at " + MinuteText(event.start) + ": " + kPhasesMethod + ".";
    events.push_back(std::move(event));
  }
  return events;
}

// The clock serves only to choose each day's events; the times written are universal. On a clock
// one hour ahead, a moonrise at 00:20 belongs to that local day but starts at 23:20 UT on the date
// before.
std::vector<CalendarEvent> RiseSetEvents(const std::vector<MoonDay>& days,
                                         const precise::GroundPlace& place,
                                         const CivilClock& clock) {
  const CivilClock universal = CivilClock::Universal();
  std::vector<CalendarEvent> events;
  for (const MoonDay& day : days) {
    for (const precise::HorizonEvent& e : WrittenInDay(day, clock, Rounding::ToMinute).events) {
      // Transits come in the same list but get no event; past this line whatever is not a rise is
      // called a moonset.
      if (e.kind == precise::HorizonEventKind::Transit) continue;
      const bool rise = e.kind == precise::HorizonEventKind::Rise;
      CalendarEvent event;
      event.start = universal.PrintedMinute(e.instant);
      event.uid = EventUid(rise ? "moonrise" : "moonset", event.start, place);
      event.summary = rise ? "Moonrise" : "Moonset";
      event.place = place;
      event.location = PlaceLabel(place);
      event.description = event.summary + " at " + MinuteText(event.start) + " at " +
                          event.location + ": " + kRiseSetMethod + ".";
      events.push_back(std::move(event));
    }
  }
  return events;
}

// One event for each moonless window, so a night the Moon splits in two gives two events, both
// quoting that night's lit percentage.
std::vector<CalendarEvent> DarkWindowEvents(const std::vector<NightsOfDay>& days,
                                            const NightSetting& setting) {
  const CivilClock universal = CivilClock::Universal();
  // The setting holds for the whole list, so the UID kind and the summary are chosen once; any
  // level but nautical twilight gets the plain dark wording.
  const bool nautical = setting.darkness == precise::SunLevel::NauticalTwilight;
  std::vector<CalendarEvent> events;
  for (const NightsOfDay& day : days) {
    for (const CivilNight& night : day.nights) {
      for (const precise::TimeSpan& window : night.sky.moonless) {
        CalendarEvent event;
        event.start = universal.PrintedMinute(window.from);
        const cctz::civil_minute end = universal.PrintedMinute(window.to);
        // A window whose ends print as the same minute stays an instant without an end, though the
        // description still names both ends and a length of zero minutes.
        if (end > event.start) event.end = end;
        event.uid = EventUid(nautical ? kNauticalDarkKind : kDarkKind, event.start, setting.place);
        event.summary = nautical ? "Nautically dark and moonless" : "Dark and moonless";
        event.place = setting.place;
        event.location = PlaceLabel(setting.place);
        event.description = event.summary + " from " + MinuteText(event.start) + " to " +
                            MinuteText(end) + " (" + LengthWords(end - event.start) + ") at " +
                            event.location + ": the Sun " + DepthWords(setting.darkness) +
                            " or more under the horizon, the Moon's upper limb "
                            "under " +
                            HorizonWords(setting.moonHorizonDegrees) + "; the Moon " +
                            std::to_string(std::lround(night.sky.illuminatedPercent)) +
                            "% lit at solar midnight. From quelin's precise ephemeris.";
        events.push_back(std::move(event));
      }
    }
  }
  return events;
}

}  // namespace quelin
