/*
 * Finds the solar eclipse whose greatest instant is written on a given UT day, traces its path
 * and, with a place, adds what is seen from there. The search reaches far beyond the day so that a
 * failure can name the nearest solar eclipse instead. A partial eclipse is turned away before the
 * tracing, since it has no central path.
 */
#include "EclipseOfDay.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "CivilSpan.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

// Solar eclipses come every 5 or 6 months; the nearest to a day without
// one is within this many days.
constexpr double kNearestWithinDays = 200;
constexpr std::size_t kDateLength = 10;  // YYYY-MM-DD
// Both arrays are indexed by the numeric value of SolarEclipseKind, so their order must follow the
// enum's, and a kind added there needs a word and a title here.
constexpr const char* kKindWords[] = {"partial", "annular", "total", "hybrid"};
constexpr const char* kTitles[] = {"Partial solar eclipse", "Annular solar eclipse",
                                   "Total solar eclipse", "Hybrid solar eclipse"};

std::string DateText(const precise::Instant& instant) {
  return CivilClock::Universal().Iso(instant).substr(0, kDateLength);
}

}  // namespace

std::string EclipseTitle(const precise::SolarEclipse& eclipse) {
  return std::string(kTitles[static_cast<std::size_t>(eclipse.kind)]) + " of " +
         DateText(eclipse.greatest);
}

Result<TracedEclipse> TraceEclipseOfDay(const CalendarDay& d,
                                        const std::optional<precise::GroundPlace>& place,
                                        std::optional<double> heightMetres) {
  // The day as the one rule reads it: an eclipse belongs to the day its
  // greatest instant is written in, to the second.
  const WrittenSpan written(DaySpan(d), CivilClock::Universal(), Rounding::ToSecond);
  const Result<InstantSpan> span = written.Search();
  if (!span) return span.error();
  const precise::Instant start = span->from;
  std::array<char, kDateLength + 1> dayText{};
  std::snprintf(dayText.data(), dayText.size(), "%04d-%02d-%02d", d.year, d.month, d.day);
  const std::string day = dayText.data();

  const Result<std::vector<precise::Eclipse>> around = precise::FindEclipses(
      span->from.PlusDays(-kNearestWithinDays), span->to.PlusDays(kNearestWithinDays));
  if (!around) return around.error();
  // Both point into the vector held by around, which must stay alive and unchanged until the
  // eclipse is copied into traced.
  const precise::SolarEclipse* found = nullptr;
  const precise::SolarEclipse* nearest = nullptr;
  // Days in either direction from the start of the searched span. The strict comparison in the
  // loop keeps the one met first when two are equally far.
  const auto away = [&](const precise::SolarEclipse* s) {
    return std::fabs(precise::DaysBetween(start, s->greatest));
  };
  for (const precise::Eclipse& e : *around) {
    // The search gives lunar eclipses too; get_if returns null for those, and they count neither
    // as found nor as nearest.
    const auto* solar = std::get_if<precise::SolarEclipse>(&e);
    if (!solar) continue;
    if (written.Holds(solar->greatest)) found = solar;
    if (!nearest || away(solar) < away(nearest)) nearest = solar;
  }
  if (!found) {
    std::string message = "no eclipse of the Sun is greatest on " + day + " (UT)";
    if (nearest) {
      message += "; the nearest is the " +
                 std::string(kKindWords[static_cast<std::size_t>(nearest->kind)]) + " one of " +
                 DateText(nearest->greatest);
    }
    return Fail(message);
  }
  if (found->kind == precise::SolarEclipseKind::Partial) {
    return Fail("the eclipse of the Sun of " + day +
                " is partial: it has no path of totality or annularity");
  }
  Result<precise::SolarEclipsePath> path = precise::TraceSolarEclipsePath(*found);
  if (!path) return path.error();
  TracedEclipse traced{*found, std::move(path).value(), std::nullopt};
  if (place) {
    // A height not given is reckoned as 0 metres, but PlaceSeen keeps the empty value, so a reader
    // of the result can still tell it from a height of 0.
    const Result<precise::SolarEclipseSight> sight =
        precise::SeeSolarEclipse(*place, *found, heightMetres.value_or(0));
    if (!sight) return sight.error();
    traced.place = PlaceSeen{*place, heightMetres, *sight};
  }
  return traced;
}

}  // namespace quelin
