// The dark hours of a night: the stretches a state holds and what two sets
// of them share, then whole nights of the Sun and the Moon at Paris and at
// the places where the Sun does not set or rise.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Instants.h"
#include "MoonEvents.h"
#include "Night.h"
#include "PreciseEphemeris.h"
#include "SunEvents.h"

namespace {

using namespace ephemeris::precise;
using ephemeris::precise::testing::Ut;

constexpr double kHoursPerDay = 24;
const double kOrigin = ComputeTrueJulianDay(2024, 3, 9);

Instant At(double hours) {
  return Ut(kOrigin + hours / kHoursPerDay);
}

// Stretches as hours from the origin, to compare with a table's.
using Hours = std::vector<std::pair<double, double>>;

Hours HoursOf(const std::vector<TimeSpan>& spans) {
  Hours hours;
  for (const TimeSpan& s : spans) {
    hours.emplace_back(DaysBetween(At(0), s.from) * kHoursPerDay,
                       DaysBetween(At(0), s.to) * kHoursPerDay);
  }
  return hours;
}

void ExpectHours(const Hours& actual, const Hours& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].first, expected[i].first, 1e-6) << what << " #" << i;
    EXPECT_NEAR(actual[i].second, expected[i].second, 1e-6) << what << " #" << i;
  }
}

TEST(NightTest, StretchesFollowTheChangesWithinTheSpan) {
  struct Case {
    const char* what;
    bool holdsAtFrom;
    std::vector<std::pair<double, bool>> changes;  // hours, holds after
    Hours expected;
  };
  // A span from 0 to 24 hours.
  const Case cases[] = {
      {"holds throughout", true, {}, {{0, 24}}},
      {"never holds", false, {}, {}},
      {"from one change to the next", false, {{2, true}, {5, false}}, {{2, 5}}},
      {"at both ends", true, {{3, false}, {8, true}}, {{0, 3}, {8, 24}}},
      {"a change to the same state is none", true, {{2, true}, {4, false}, {6, false}}, {{0, 4}}},
      {"changes outside the span are none", false, {{-1, true}, {6, true}, {25, false}}, {{6, 24}}},
      {"a change at the start", false, {{0, true}, {10, false}}, {{0, 10}}},
      {"a change at the end belongs to the next span", true, {{24, false}}, {{0, 24}}},
  };
  for (const Case& c : cases) {
    std::vector<StateChange> changes;
    for (const auto& [hours, holds] : c.changes) changes.push_back({At(hours), holds});
    ExpectHours(HoursOf(StretchesHolding(At(0), At(24), c.holdsAtFrom, changes)), c.expected,
                c.what);
  }
}

TEST(NightTest, CommonStretchesAreWhatBothHold) {
  struct Case {
    const char* what;
    Hours a, b, expected;
  };
  const Case cases[] = {
      {"overlapping", {{1, 5}}, {{3, 9}}, {{3, 5}}},
      {"apart", {{1, 2}}, {{3, 4}}, {}},
      {"one inside the other", {{1, 10}}, {{2, 3}, {5, 6}}, {{2, 3}, {5, 6}}},
      {"touching ends share nothing", {{1, 3}}, {{3, 4}}, {}},
      {"each crossing two", {{0, 4}, {6, 10}}, {{3, 7}, {9, 12}}, {{3, 4}, {6, 7}, {9, 10}}},
      {"one side empty", {{0, 4}}, {}, {}},
  };
  const auto spans = [](const Hours& hours) {
    std::vector<TimeSpan> spans;
    for (const auto& [from, to] : hours) spans.push_back({At(from), At(to)});
    return spans;
  };
  for (const Case& c : cases) {
    ExpectHours(HoursOf(CommonStretches(spans(c.a), spans(c.b))), c.expected, c.what);
    ExpectHours(HoursOf(CommonStretches(spans(c.b), spans(c.a))), c.expected, c.what);
  }
}

// The night from the first upper transit after 0 h UT of the day, with
// every crossing of the Sun and the Moon's rises and sets in it.
NightEvents NightOf(const GroundPlace& place, int year, int month, int day) {
  const double start = ComputeTrueJulianDay(year, month, day);
  const SunOverHorizon sun = FindSunOverHorizon(place, Ut(start), Ut(start + 2)).value();
  std::vector<SunTransit> uppers, lowers;
  for (const SunTransit& t : sun.transits) {
    (t.kind == SunTransitKind::Upper ? uppers : lowers).push_back(t);
  }
  EXPECT_GE(uppers.size(), 2u);
  const SunTransit midnight = lowers.front().instant < uppers[0].instant ? lowers[1] : lowers[0];
  NightEvents night{uppers[0], uppers[1], midnight, {}, {}};
  for (const SunCrossing& c : sun.crossings) {
    if (!(c.instant < uppers[0].instant) && c.instant < uppers[1].instant) night.sun.push_back(c);
  }
  night.moon = FindMoonOverHorizon(place, uppers[0].instant, uppers[1].instant).value();
  std::erase_if(night.moon.events,
                [](const HorizonEvent& e) { return e.kind == HorizonEventKind::Transit; });
  return night;
}

// The instant of the night's one crossing of a level, downwards or up.
Instant CrossingOf(const NightEvents& night, SunLevel level, bool rising) {
  for (const SunCrossing& c : night.sun) {
    if (c.level == level && c.rising == rising) return c.instant;
  }
  ADD_FAILURE() << "no such crossing";
  return night.noon.instant;
}

double Minutes(const Instant& a, const Instant& b) {
  return DaysBetween(a, b) * kHoursPerDay * 60;
}

TEST(NightTest, TheMoonTakesItsHoursOutOfTheDarkOnes) {
  const GroundPlace paris{48.85, 2.35};
  struct Case {
    const char* what;
    int year, month, day;
    double lowestPercent, highestPercent;  // lit at midnight
    bool moonlessAtDusk, moonlessAtDawn;
  };
  const Case cases[] = {
      // The new moon of 2024-03-10: down all night.
      {"new moon", 2024, 3, 9, 0, 2, true, true},
      // The first quarter of 2024-03-17: up at dusk, sets after midnight.
      {"first quarter", 2024, 3, 17, 45, 65, false, true},
      // The full moon of 2024-03-25: up all night.
      {"full moon", 2024, 3, 25, 97, 100, false, false},
  };
  for (const Case& c : cases) {
    const NightEvents events = NightOf(paris, c.year, c.month, c.day);
    const NightSky night = DescribeNight(paris, events, SunLevel::AstronomicalTwilight).value();
    EXPECT_EQ(SunThrough(events), SunThroughNight::SetsOrRises) << c.what;
    const Instant dusk = CrossingOf(events, SunLevel::AstronomicalTwilight, false);
    const Instant dawn = CrossingOf(events, SunLevel::AstronomicalTwilight, true);
    ASSERT_EQ(night.dark.size(), 1u) << c.what;
    EXPECT_EQ(night.dark[0].from, dusk) << c.what;
    EXPECT_EQ(night.dark[0].to, dawn) << c.what;
    EXPECT_GE(night.illuminatedPercent, c.lowestPercent) << c.what;
    EXPECT_LE(night.illuminatedPercent, c.highestPercent) << c.what;

    // The moonless and the moonlit stretches share nothing and fill the dark.
    std::vector<TimeSpan> all = night.moonless;
    for (const MoonlitStretch& lit : night.moonlit) all.push_back(lit.span);
    std::sort(all.begin(), all.end(),
              [](const TimeSpan& a, const TimeSpan& b) { return a.from < b.from; });
    double minutes = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
      minutes += Minutes(all[i].from, all[i].to);
      if (i > 0) {
        EXPECT_FALSE(all[i].from < all[i - 1].to) << c.what;
      }
    }
    EXPECT_NEAR(minutes, Minutes(dusk, dawn), 1e-6) << c.what;
    const bool moonlessAtDusk = !night.moonless.empty() && night.moonless.front().from == dusk;
    const bool moonlessAtDawn = !night.moonless.empty() && night.moonless.back().to == dawn;
    EXPECT_EQ(moonlessAtDusk, c.moonlessAtDusk) << c.what;
    EXPECT_EQ(moonlessAtDawn, c.moonlessAtDawn) << c.what;
    // Where the Moon lights the dark, it stands over the horizon.
    for (const MoonlitStretch& lit : night.moonlit) {
      EXPECT_GT(lit.moonAltitudeDegrees, 0) << c.what;
    }
  }
}

TEST(NightTest, NightsWithoutDarknessAndWithoutDay) {
  struct Case {
    const char* what;
    GroundPlace place;
    int year, month, day;
    SunThroughNight sun;
    bool astronomicalDark, nauticalDark;
  };
  const Case cases[] = {
      {"Tromso in June", {69.65, 18.96}, 2024, 6, 21, SunThroughNight::UpAllNight, false, false},
      {"Tromso in December",
       {69.65, 18.96},
       2024,
       12,
       21,
       SunThroughNight::DownAllNight,
       true,
       true},
      {"Punta Arenas in December",
       {-53.16, -70.91},
       2024,
       12,
       21,
       SunThroughNight::SetsOrRises,
       false,
       true},
      {"Quito in June", {-0.18, -78.47}, 2024, 6, 20, SunThroughNight::SetsOrRises, true, true},
  };
  for (const Case& c : cases) {
    const NightEvents events = NightOf(c.place, c.year, c.month, c.day);
    EXPECT_EQ(SunThrough(events), c.sun) << c.what;
    const NightSky astronomical =
        DescribeNight(c.place, events, SunLevel::AstronomicalTwilight).value();
    const NightSky nautical = DescribeNight(c.place, events, SunLevel::NauticalTwilight).value();
    EXPECT_EQ(!astronomical.dark.empty(), c.astronomicalDark) << c.what;
    EXPECT_EQ(!nautical.dark.empty(), c.nauticalDark) << c.what;
    // Nautical darkness starts sooner and ends later than astronomical.
    if (c.astronomicalDark) {
      EXPECT_TRUE(nautical.dark.front().from < astronomical.dark.front().from) << c.what;
      EXPECT_TRUE(astronomical.dark.back().to < nautical.dark.back().to) << c.what;
    }
  }
}

}  // namespace
