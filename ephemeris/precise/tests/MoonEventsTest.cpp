// How the phase and horizon searches behave at their edges: year ends,
// windows cut in two, days without a rise or a set, the polar day and night,
// and what they refuse.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "GeocentricPlaces.h"
#include "Instants.h"
#include "LunarPosition.h"
#include "MoonEvents.h"
#include "PreciseEphemeris.h"
#include "SkyPath.h"
#include "Units.h"

namespace {

using namespace ephemeris::precise;
using ephemeris::precise::testing::Ut;

constexpr double kSecondsPerDay = quelin::kSecondsPerDay;
constexpr double kSameInstant = 0.5 / kSecondsPerDay;  // two searches of one event agree this well

double JulianDayOf(const Instant& instant) {
  return instant.UniversalJulianDay();
}

std::vector<MoonPhase> PhasesOfYear(int year) {
  return FindMoonPhases(Ut(ComputeTrueJulianDay(year, 1, 1)),
                        Ut(ComputeTrueJulianDay(year + 1, 1, 1)))
      .value();
}

TEST(MoonPhasesTest, YearsJoinWithoutAPhaseMissingOrTwice) {
  for (int first : {1600, 1804, 1969, 2049}) {
    std::vector<MoonPhase> joined;
    for (int year = first; year < first + 2; ++year) {
      for (const MoonPhase& phase : PhasesOfYear(year)) joined.push_back(phase);
    }
    const std::vector<MoonPhase> whole = FindMoonPhases(Ut(ComputeTrueJulianDay(first, 1, 1)),
                                                        Ut(ComputeTrueJulianDay(first + 2, 1, 1)))
                                             .value();
    ASSERT_EQ(joined.size(), whole.size()) << first;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      EXPECT_EQ(joined[i].kind, whole[i].kind) << first << " #" << i;
      EXPECT_NEAR(DaysBetween(joined[i].instant, whole[i].instant), 0, kSameInstant)
          << first << " #" << i;
      if (i == 0) continue;
      // Each phase is the one after the one before, five to nine days on.
      EXPECT_EQ((static_cast<int>(whole[i - 1].kind) + 1) % 4, static_cast<int>(whole[i].kind));
      const double gap = DaysBetween(whole[i - 1].instant, whole[i].instant);
      EXPECT_GT(gap, 5.5) << first << " #" << i;
      EXPECT_LT(gap, 9.0) << first << " #" << i;
    }
  }
}

TEST(MoonPhasesTest, PhasesAnHourFromNewYearFallInTheirOwnYear) {
  // 1969 December 31 near 22:52 UT, the last quarter; 1805 January 1 near
  // 0:57 UT, the new moon.
  const std::vector<MoonPhase> of1969 = PhasesOfYear(1969);
  ASSERT_FALSE(of1969.empty());
  EXPECT_EQ(of1969.back().kind, PhaseKind::LastQuarter);
  EXPECT_NEAR(JulianDayOf(of1969.back().instant), ComputeTrueJulianDay(1969, 12, 31) + 22.87 / 24,
              0.01);
  EXPECT_GT(JulianDayOf(PhasesOfYear(1970).front().instant), ComputeTrueJulianDay(1970, 1, 1) + 1);

  const std::vector<MoonPhase> of1805 = PhasesOfYear(1805);
  EXPECT_EQ(of1805.front().kind, PhaseKind::NewMoon);
  EXPECT_NEAR(JulianDayOf(of1805.front().instant), ComputeTrueJulianDay(1805, 1, 1) + 0.95 / 24,
              0.01);
  EXPECT_LT(JulianDayOf(PhasesOfYear(1804).back().instant), ComputeTrueJulianDay(1804, 12, 31));
}

std::vector<HorizonEvent> EventsOf(const GroundPlace& place, double from, double to) {
  return FindMoonOverHorizon(place, Ut(from), Ut(to)).value().events;
}

TEST(MoonOverHorizonTest, AWindowCutInTwoHasTheSameEvents) {
  // A 25-hour day, as on the day the clocks go back, against its two parts.
  const double start = ComputeTrueJulianDay(2024, 10, 27) - 1.0 / 24;
  const double end = start + 25.0 / 24;
  for (const GroundPlace place : {GroundPlace{48.85, 2.35}, GroundPlace{-33.87, 151.21},
                                  GroundPlace{69.65, 18.96}, GroundPlace{0, -78.5}}) {
    for (double cut : {0.2, 0.5, 0.93}) {
      std::vector<HorizonEvent> parts = EventsOf(place, start, start + cut);
      for (const HorizonEvent& e : EventsOf(place, start + cut, end)) parts.push_back(e);
      const std::vector<HorizonEvent> whole = EventsOf(place, start, end);
      ASSERT_EQ(parts.size(), whole.size()) << place.latitude << " cut " << cut;
      for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(parts[i].kind, whole[i].kind) << place.latitude << " cut " << cut;
        EXPECT_NEAR(DaysBetween(parts[i].instant, whole[i].instant), 0, kSameInstant)
            << place.latitude;
        EXPECT_EQ(parts[i].upAfter, whole[i].upAfter) << place.latitude;
      }
    }
  }
}

TEST(MoonOverHorizonTest, EventsAlternateAndSayWhetherTheMoonIsUp) {
  // A month at Paris: rise and set alternate, the Moon is up after a rise
  // and down after a set; the days without one event are the reference's.
  const GroundPlace paris{48.85, 2.35};
  const double first = ComputeTrueJulianDay(2024, 3, 1);
  std::vector<int> daysWithoutRise, daysWithoutSet, daysWithoutTransit;
  for (int day = 1; day <= 31; ++day) {
    const double start = first + day - 1;
    const MoonOverHorizon result = FindMoonOverHorizon(paris, Ut(start), Ut(start + 1)).value();
    bool up = result.upAtStart;
    int rises = 0, sets = 0, transits = 0;
    for (const HorizonEvent& e : result.events) {
      if (e.kind == HorizonEventKind::Rise) {
        EXPECT_FALSE(up) << day;
        up = true;
        ++rises;
      } else if (e.kind == HorizonEventKind::Set) {
        EXPECT_TRUE(up) << day;
        up = false;
        ++sets;
      } else {
        ++transits;
      }
      EXPECT_EQ(e.upAfter, up) << day;
    }
    if (rises == 0) daysWithoutRise.push_back(day);
    if (sets == 0) daysWithoutSet.push_back(day);
    if (transits == 0) daysWithoutTransit.push_back(day);
    EXPECT_LE(rises, 1);
    EXPECT_LE(sets, 1);
    EXPECT_LE(transits, 1);
  }
  EXPECT_EQ(daysWithoutRise, (std::vector<int>{1, 30}));
  EXPECT_EQ(daysWithoutSet, (std::vector<int>{15}));
  EXPECT_EQ(daysWithoutTransit, (std::vector<int>{25}));
}

TEST(MoonOverHorizonTest, PolarDayAndPolarNight) {
  struct Case {
    GroundPlace place;
    int year, month, day;
    bool up;
  };
  // Svalbard and the Ross Sea, on days when the reference has neither rise nor set.
  const Case cases[] = {{{78.22, 15.65}, 1632, 11, 28, true},
                        {{78.22, 15.65}, 1648, 8, 4, false},
                        {{-77.85, 166.67}, 1993, 1, 2, false},
                        {{-80, 0}, 1600, 6, 26, true}};
  for (const Case& c : cases) {
    const double start = ComputeTrueJulianDay(c.year, c.month, c.day);
    const MoonOverHorizon result = FindMoonOverHorizon(c.place, Ut(start), Ut(start + 1)).value();
    EXPECT_EQ(result.upAtStart, c.up) << c.year;
    for (const HorizonEvent& e : result.events) {
      EXPECT_EQ(e.kind, HorizonEventKind::Transit) << c.year;
      EXPECT_EQ(e.upAfter, c.up) << c.year;
    }
  }
}

TEST(MoonOverHorizonTest, RefusesWhatIsNoWindowOrPlace) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double day = ComputeTrueJulianDay(2024, 1, 1);
  struct Case {
    GroundPlace place;
    double from, to;
    const char* message;
  };
  const Case cases[] = {
      {{0, 0}, day, day - 0.1, kBadWindowMessage},
      {{0, 0}, day, day + 3.5, kBadWindowMessage},
      {{90.5, 0}, day, day + 1, kBadWindowMessage},
      {{0, kNaN}, day, day + 1, kBadWindowMessage},
  };
  for (const Case& c : cases) {
    const quelin::Result<MoonOverHorizon> refused =
        FindMoonOverHorizon(c.place, Ut(c.from), Ut(c.to));
    ASSERT_FALSE(refused.ok()) << c.place.latitude << ' ' << c.from << ' ' << c.to;
    EXPECT_EQ(refused.error().message, c.message);
  }
  EXPECT_TRUE(FindMoonPhases(Ut(day), Ut(day - 1)).value().empty());
}

TEST(SkyPathTest, TheFittedMoonIsTheComputedOne) {
  // Through a 25-hour window and the longest one, to a few thousandths of an arc second.
  for (double span : {25.0 / 24, 3.0}) {
    const double from = ComputeTrueJulianDay(1987, 4, 10);
    const double to = from + span;
    const SkyPath path = SkyPath::OfMoon(Ut(from), Ut(to));
    double npb[3][3];
    double dpsi = 0, deps = 0, epsa = 0, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    const TwoPartDate middle = Ut((from + to) / 2).Terrestrial();
    eraPn00b(middle.whole, middle.part, &dpsi, &deps, &epsa, rb, rp, rbp, rn, npb);
    for (double t = from; t <= to; t += 0.0371) {
      Motion moon = ComputeMoonAsSeen(Ut(t));
      double direct[3];
      eraRxp(npb, moon.position.p, direct);
      Vector fitted = path.At(Ut(t));
      EXPECT_LT(eraSepp(direct, fitted.p) / ERFA_DAS2R, 0.005) << span << ' ' << t;
      EXPECT_NEAR(eraPm(fitted.p) / eraPm(direct), 1, 1e-9) << span << ' ' << t;
    }
  }
}

}  // namespace
