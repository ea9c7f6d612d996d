// Each kind of event is kept by the one rule of CivilSpan.h: in the month
// when its time is written in it. Apsides and eclipses are searched a day
// beyond the month's ends, where a full moon's apsis or a place's own
// greatest eclipse may lie.
#include "SheetEvents.h"

#include <algorithm>
#include <cmath>

#include "CivilEvents.h"
#include "CivilSpan.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

constexpr double kReachBeyondMonthDays = 1;

// One month's page while it is filled. It refers to the caller's settings and days, so it must not
// outlive them, and days must hold a sheet for each day of the month, the 1st at index 0.
struct MonthOfDays {
  const CalendarSettings& settings;
  int month;
  std::vector<DaySheet>& days;
  WrittenSpan span;

  // The day the instant is written in, none outside the month.
  DaySheet* DayOf(const precise::Instant& instant) const {
    // The searches reach past the month, and a day number alone does not tell the month: an event
    // written on the 31st of the month before would otherwise land on this month's 31st.
    if (!span.Holds(instant)) return nullptr;
    // The rounding must be the one the span was built with, or an event the span holds could be
    // dated into the neighbouring month.
    const CalendarDay written = settings.clock.DayOf(instant, Rounding::ToMinute);
    return &days[static_cast<std::size_t>(written.day - 1)];
  }

  PageTime TimeOf(const precise::Instant& instant, const DaySheet& day) const {
    // The clock's label goes with the time just on days when the clocks change, since the same
    // reading may then come twice; on other days it is empty.
    return {settings.clock.Minute(instant),
            day.clocksChange ? settings.clock.Label(instant) : std::string()};
  }
};

// The rule of --apsides: a full moon at most so far from the apsis. The
// same reach tells a small full moon at apogee.
FullMoonSize SizeOf(const precise::Instant& fullMoon, const std::vector<precise::Apsis>& apsides) {
  // The first apsis within reach decides the size, and a distance of exactly the limit still
  // counts.
  for (const precise::Apsis& apsis : apsides) {
    if (std::fabs(precise::DaysBetween(apsis.instant, fullMoon)) <=
        precise::kFullMoonNearPerigeeDays) {
      return apsis.kind == precise::ApsisKind::Perigee ? FullMoonSize::Big : FullMoonSize::Small;
    }
  }
  return FullMoonSize::Usual;
}

void AddPhases(const MonthOfDays& month, const std::vector<precise::MoonPhase>& phases,
               const std::vector<precise::Apsis>& apsides) {
  int fullMoons = 0;
  for (const precise::MoonPhase& phase : phases) {
    DaySheet* day = month.DayOf(phase.instant);
    if (!day) continue;
    PhaseMark mark{phase.kind, month.TimeOf(phase.instant, *day)};
    if (phase.kind == precise::PhaseKind::FullMoon) {
      mark.size = SizeOf(phase.instant, apsides);
      // Full moons are counted after those outside the month are dropped, so the phases must come
      // in time order. With full moons written on the 1st and the 31st, the count is 2 at the
      // 31st, and that one is blue.
      mark.blue = ++fullMoons == 2;
    }
    day->phases.push_back(mark);
  }
}

void AddApsides(const MonthOfDays& month, const std::vector<precise::Apsis>& apsides) {
  for (const precise::Apsis& apsis : apsides) {
    if (DaySheet* day = month.DayOf(apsis.instant)) {
      day->apsides.push_back({apsis.kind, month.TimeOf(apsis.instant, *day), apsis.distanceKm});
    }
  }
}

template <std::size_t N>
bool AnyUp(bool atGreatest, const std::array<std::optional<bool>, N>& atContacts) {
  // A contact without a value counts as not up. One moment with the body up is enough, so an
  // eclipse under way at moonrise can be seen though its greatest came earlier.
  return atGreatest ||
         std::any_of(atContacts.begin(), atContacts.end(),
                     [](const std::optional<bool>& up) { return up.value_or(false); });
}

EclipseKind KindOf(precise::LunarEclipseKind kind) {
  switch (kind) {
    case precise::LunarEclipseKind::Penumbral:
      return EclipseKind::PenumbralLunar;
    case precise::LunarEclipseKind::Partial:
      return EclipseKind::PartialLunar;
    case precise::LunarEclipseKind::Total:
      // The last kind leaves the switch for the return below it, here and in the solar overload.
      // With no default, a compiler can warn when a new kind is not handled.
      break;
  }
  return EclipseKind::TotalLunar;
}

EclipseKind KindOf(precise::SolarEclipseKind kind) {
  switch (kind) {
    case precise::SolarEclipseKind::Partial:
      return EclipseKind::PartialSolar;
    case precise::SolarEclipseKind::Annular:
      return EclipseKind::AnnularSolar;
    case precise::SolarEclipseKind::Total:
      return EclipseKind::TotalSolar;
    case precise::SolarEclipseKind::Hybrid:
      break;
  }
  return EclipseKind::HybridSolar;
}

// The eclipse's kind, instant and sight as the page tells it.
struct EclipseSeen {
  EclipseKind kind;
  precise::Instant instant;
  EclipseSight sight;
};

// For a lunar eclipse a place changes the sight alone, as the kind and greatest instant are the
// same for the whole Earth. A solar eclipse seen from the place takes the kind and greatest
// instant found there: one that is total elsewhere may be marked partial, and at another minute.
Result<EclipseSeen> SeenFrom(const std::optional<precise::GroundPlace>& place,
                             const precise::Eclipse& eclipse) {
  if (const auto* lunar = std::get_if<precise::LunarEclipse>(&eclipse)) {
    EclipseSeen seen{KindOf(lunar->kind), lunar->greatest, EclipseSight::Unasked};
    if (!place) return seen;
    const Result<precise::LunarEclipseSight> sight = precise::SeeLunarEclipse(*place, *lunar);
    if (!sight) return sight.error();
    seen.sight =
        AnyUp(sight->atGreatest, sight->atContacts) ? EclipseSight::Seen : EclipseSight::NotSeen;
    return seen;
  }
  const auto& solar = std::get<precise::SolarEclipse>(eclipse);
  EclipseSeen seen{KindOf(solar.kind), solar.greatest, EclipseSight::Unasked};
  if (!place) return seen;
  const Result<precise::SolarEclipseSight> sight = precise::SeeSolarEclipse(*place, solar);
  if (!sight) return sight.error();
  // An eclipse not seen from the place keeps the kind and instant of the whole Earth. The test of
  // greatest also guards its dereference in the last return.
  if (!sight->eclipsed || !sight->greatest ||
      !AnyUp(sight->sunUpAtGreatest, sight->sunUpAtContacts)) {
    seen.sight = EclipseSight::NotSeen;
    return seen;
  }
  return EclipseSeen{KindOf(sight->kind), *sight->greatest, EclipseSight::Seen};
}

Status<> AddEclipses(const MonthOfDays& month, const std::vector<precise::Eclipse>& eclipses) {
  for (const precise::Eclipse& eclipse : eclipses) {
    // The sight comes before the choice of day, because the place's own greatest instant may be
    // written on another day, or in another month, than the Earth's.
    const Result<EclipseSeen> seen = SeenFrom(month.settings.place, eclipse);
    if (!seen) return seen.error();
    if (DaySheet* day = month.DayOf(seen->instant)) {
      day->eclipses.push_back({seen->kind, month.TimeOf(seen->instant, *day), seen->sight});
    }
  }
  return Done{};
}

// Needs settings.place to be set, as it is dereferenced unchecked; AddMonthEvents calls this just
// when there is one.
Status<> AddRisesAndSets(const MonthOfDays& month) {
  const CalendarSettings& settings = month.settings;
  const Result<std::vector<MoonDay>> moonDays =
      ComputeMoonMonth(*settings.place, {settings.year, month.month, 1}, settings.clock,
                       settings.nights ? settings.nights->moonHorizonDegrees : 0);
  if (!moonDays) return moonDays.error();
  for (const MoonDay& moonDay : *moonDays) {
    DaySheet& sheet = month.days[static_cast<std::size_t>(moonDay.date.day - 1)];
    // A day the clocks jumped over gets no times, and its horizon stays as the caller set it.
    if (moonDay.skipped) continue;
    const precise::MoonOverHorizon written =
        WrittenInDay(moonDay, settings.clock, Rounding::ToMinute);
    for (const precise::HorizonEvent& e : written.events) {
      if (e.kind == precise::HorizonEventKind::Rise) {
        sheet.rises.push_back(month.TimeOf(e.instant, sheet));
      } else if (e.kind == precise::HorizonEventKind::Set) {
        sheet.sets.push_back(month.TimeOf(e.instant, sheet));
      }
    }
    // Rises and sets are tested together since a day may have one without the other. With neither,
    // the Moon crosses no horizon that day, so its state at the start tells the whole day.
    if (!sheet.rises.empty() || !sheet.sets.empty()) {
      sheet.horizon = DayHorizon::RisesOrSets;
    } else {
      sheet.horizon = written.upAtStart ? DayHorizon::UpAllDay : DayHorizon::DownAllDay;
    }
  }
  return Done{};
}

}  // namespace

// Marks are appended, so a second call on the same days would double them. The first failure
// returns at once and leaves the marks already added in days.
Status<> AddMonthEvents(const CalendarSettings& settings, int month, std::vector<DaySheet>& days) {
  const MonthOfDays ofDays{
      settings, month, days,
      WrittenSpan(MonthSpan(settings.year, month), settings.clock, Rounding::ToMinute)};
  const Result<InstantSpan> search = ofDays.span.Search();
  if (!search) return search.error();
  const precise::Instant from = search->from.PlusDays(-kReachBeyondMonthDays);
  const precise::Instant to = search->to.PlusDays(kReachBeyondMonthDays);
  // Apsides are found first because AddPhases needs them to size the full moons.
  const Result<std::vector<precise::Apsis>> apsides = precise::FindApsides(from, to);
  if (!apsides) return apsides.error();
  // Phases are kept by their own instants, so they need the month's span without the extra day.
  const Result<std::vector<precise::MoonPhase>> phases = PhasesWrittenIn(ofDays.span);
  if (!phases) return phases.error();
  AddPhases(ofDays, *phases, *apsides);
  AddApsides(ofDays, *apsides);
  const Result<std::vector<precise::Eclipse>> eclipses = precise::FindEclipses(from, to);
  if (!eclipses) return eclipses.error();
  if (const Status<> added = AddEclipses(ofDays, *eclipses); !added) return added;
  if (settings.place) return AddRisesAndSets(ofDays);
  return Done{};
}

}  // namespace quelin
