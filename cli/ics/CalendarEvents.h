// The Moon's events as a person's calendar holds them: what each is called,
// when it starts and ends (to the printed minute, in UT), and a name that
// is the same in every file that holds the event (EventUid).
#pragma once

#include <cctz/civil_time.h>

#include <optional>
#include <string>
#include <vector>

#include "Apsides.h"
#include "CivilEvents.h"
#include "CivilNights.h"
#include "Eclipses.h"
#include "MoonEvents.h"

namespace quelin {

struct CalendarEvent {
  // EventUid: "full-moon-2025-01-13T2227Z@quelin",
  // "moonrise-2025-01-13T1528Z-48.85N2.35E@quelin".
  std::string uid;
  std::string summary;                    // "Full moon", "Moonrise"
  std::string description;                // a sentence with the time and how it was found
  cctz::civil_minute start;               // UT
  std::optional<cctz::civil_minute> end;  // UT, after the start; none for an instant
  std::optional<ephemeris::precise::GroundPlace> place;
  std::string location;  // the place as a person reads it; empty without one
};

// One event per phase.
std::vector<CalendarEvent> PhaseEvents(const std::vector<ephemeris::precise::MoonPhase>& phases);

// One event per rise and per set written in the days of the clock at the
// place (transits are left out: they are no moment a person watches for).
std::vector<CalendarEvent> RiseSetEvents(const std::vector<MoonDay>& days,
                                         const ephemeris::precise::GroundPlace& place,
                                         const CivilClock& clock);

// One event per eclipse: a lunar one from its first contact to its last
// ("Total lunar eclipse"), a solar one at its greatest, where the
// ephemeris gives no contacts for the whole Earth.
std::vector<CalendarEvent> EclipseEvents(const std::vector<ephemeris::precise::Eclipse>& eclipses);

// One event per perigee and apogee.
std::vector<CalendarEvent> ApsisEvents(const std::vector<ephemeris::precise::Apsis>& apsides);

// One event per moonless dark window of the nights, from its start to its
// end ("Dark and moonless"); a window within one minute is an instant.
std::vector<CalendarEvent> DarkWindowEvents(const std::vector<NightsOfDay>& days,
                                            const NightSetting& setting);

}  // namespace quelin
