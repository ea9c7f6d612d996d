/*
 * Fills each day's night bar with fractions of the way from the night's noon, 0, to the next noon,
 * 1. The nights of the whole month are computed at once and matched to the day sheets by index; a
 * day without a night is left without a bar.
 */
#include "SheetNights.h"

#include <cctz/civil_time.h>

#include <utility>

#include "CivilNights.h"

namespace quelin {

namespace precise = ephemeris::precise;

// Each day's night on its bar: the first whose noon is written in the day.
Status<> AddNightBars(const CalendarSettings& settings, int month, std::vector<DaySheet>& days) {
  const Result<std::vector<NightsOfDay>> nights =
      ComputeNights(*settings.nights, {settings.year, month, 1}, static_cast<int>(days.size()),
                    settings.clock, Rounding::ToMinute);
  if (!nights) return nights.error();
  for (std::size_t d = 0; d < nights->size(); ++d) {
    const NightsOfDay& day = (*nights)[d];
    if (day.nights.empty()) continue;
    const precise::NightSky& sky = day.nights.front().sky;
    const precise::Instant& noon = sky.events.noon.instant;
    const double length = precise::DaysBetween(noon, sky.events.nextNoon.instant);
    // Divides by this night's own length, as noon to noon is not exactly 24 hours. An instant a
    // quarter of the way along gives 0.25.
    const auto part = [&](const precise::Instant& instant) {
      return precise::DaysBetween(noon, instant) / length;
    };
    NightBar bar;
    for (const precise::TimeSpan& span : sky.dark) {
      bar.dark.emplace_back(part(span.from), part(span.to));
    }
    for (const precise::TimeSpan& span : sky.moonless) {
      bar.moonless.emplace_back(part(span.from), part(span.to));
    }
    const CalendarDay next = NextDay(day.date);
    // Where the clocks skip 00:00, the instant of the jump stands for midnight.
    const Result<precise::Instant> midnight = settings.clock.FirstInstantOf(
        cctz::civil_second(cctz::civil_day(next.year, next.month, next.day)));
    if (!midnight) return midnight.error();
    // Midnight is marked just when it falls strictly between the two noons.
    if (const double at = part(*midnight); at > 0 && at < 1) bar.midnight = at;
    days[d].night = std::move(bar);
  }
  return Done{};
}

}  // namespace quelin
