// How the Sun's search behaves at its edges: windows cut in two, the levels'
// crossings in their order, the midnight sun and the polar night, what it
// refuses; and a Moon whose horizon hills raise.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "GeocentricPlaces.h"
#include "Instants.h"
#include "MoonEvents.h"
#include "MoonSight.h"
#include "PreciseEphemeris.h"
#include "SkyPath.h"
#include "SunEvents.h"

namespace {

using namespace ephemeris::precise;
using ephemeris::precise::testing::Ut;

constexpr double kSecondsPerDay = 86400;
constexpr double kSameInstant = 0.5 / kSecondsPerDay;  // two searches of one event agree this well

const GroundPlace kParis{48.85, 2.35};
const GroundPlace kTromso{69.65, 18.96};
const GroundPlace kQuito{-0.18, -78.47};
const GroundPlace kPuntaArenas{-53.16, -70.91};

SunOverHorizon SunOver(const GroundPlace& place, double from, double to) {
  return FindSunOverHorizon(place, Ut(from), Ut(to)).value();
}

std::size_t CountOf(const SunOverHorizon& sun, SunLevel level) {
  std::size_t count = 0;
  for (const SunCrossing& c : sun.crossings) count += c.level == level;
  return count;
}

TEST(SunOverHorizonTest, AWindowCutInTwoHasTheSameEvents) {
  const double start = ComputeTrueJulianDay(2024, 10, 27) - 1.0 / 24;
  const double end = start + 25.0 / 24;
  for (const GroundPlace& place : {kParis, kTromso, kQuito, kPuntaArenas}) {
    for (double cut : {0.2, 0.5, 0.93}) {
      SunOverHorizon parts = SunOver(place, start, start + cut);
      const SunOverHorizon later = SunOver(place, start + cut, end);
      parts.crossings.insert(parts.crossings.end(), later.crossings.begin(), later.crossings.end());
      parts.transits.insert(parts.transits.end(), later.transits.begin(), later.transits.end());
      const SunOverHorizon whole = SunOver(place, start, end);
      ASSERT_EQ(parts.crossings.size(), whole.crossings.size()) << place.latitude << ' ' << cut;
      for (std::size_t i = 0; i < whole.crossings.size(); ++i) {
        EXPECT_EQ(parts.crossings[i].level, whole.crossings[i].level) << place.latitude;
        EXPECT_EQ(parts.crossings[i].rising, whole.crossings[i].rising) << place.latitude;
        EXPECT_NEAR(DaysBetween(parts.crossings[i].instant, whole.crossings[i].instant), 0,
                    kSameInstant);
      }
      ASSERT_EQ(parts.transits.size(), whole.transits.size()) << place.latitude << ' ' << cut;
      for (std::size_t i = 0; i < whole.transits.size(); ++i) {
        EXPECT_EQ(parts.transits[i].kind, whole.transits[i].kind);
        EXPECT_NEAR(DaysBetween(parts.transits[i].instant, whole.transits[i].instant), 0,
                    kSameInstant);
      }
    }
  }
}

TEST(SunOverHorizonTest, EachLevelIsCrossedDownAndUpInTurn) {
  // Through a year at the four places, three days at a time: at each level
  // the crossings alternate from the state at the start, and each transit
  // says where the Sun stands as the crossings before it left it.
  for (const GroundPlace& place : {kParis, kTromso, kQuito, kPuntaArenas}) {
    const double first = ComputeTrueJulianDay(2023, 1, 1);
    for (double start = first; start < first + 365; start += 3) {
      const SunOverHorizon sun = SunOver(place, start, start + 3);
      SunAboveLevels above = sun.aboveAtStart;
      std::size_t next = 0;
      for (const SunTransit& transit : sun.transits) {
        for (; next < sun.crossings.size() && sun.crossings[next].instant < transit.instant;
             ++next) {
          const SunCrossing& c = sun.crossings[next];
          EXPECT_NE(above[IndexOf(c.level)], c.rising) << place.latitude << ' ' << start;
          above[IndexOf(c.level)] = c.rising;
        }
        EXPECT_EQ(transit.above, above) << place.latitude << ' ' << start;
      }
      // Upper and lower transits alternate, half a day apart.
      for (std::size_t i = 1; i < sun.transits.size(); ++i) {
        EXPECT_NE(sun.transits[i].kind, sun.transits[i - 1].kind);
        EXPECT_NEAR(DaysBetween(sun.transits[i - 1].instant, sun.transits[i].instant), 0.5,
                    2.0 / 1440);
      }
      EXPECT_GE(sun.transits.size(), 5u);
    }
  }
}

TEST(SunOverHorizonTest, TheMidnightSunThePolarNightAndTheEquator) {
  struct Case {
    const char* what;
    GroundPlace place;
    int year, month, day;
    SunAboveLevels aboveAtStart;
    std::size_t crossings[kSunLevels];  // by level, in a day from 0 h UT
  };
  // Days from 0 h UT: 1:16 of mean solar time at Tromso, 18:46 at Quito,
  // 19:16 at Punta Arenas.
  const Case cases[] = {
      // At Tromso the Sun stays 3 degrees up at the June solstice, and at
      // the December one comes up to 3 degrees under the horizon at noon.
      {"Tromso in June", kTromso, 2024, 6, 21, {true, true, true, true}, {0, 0, 0, 0}},
      {"Tromso in December", kTromso, 2024, 12, 21, {false, false, false, false}, {0, 2, 2, 2}},
      // At Quito the day starts 10 to 11 degrees under the horizon; every
      // level is crossed down and up at both solstices.
      {"Quito in June", kQuito, 2024, 6, 20, {false, false, true, true}, {2, 2, 2, 2}},
      {"Quito in December", kQuito, 2024, 12, 21, {false, false, true, true}, {2, 2, 2, 2}},
      // At Punta Arenas the June day starts 30 degrees down; in December
      // 8 degrees up, and the Sun goes down to 13 degrees under the horizon
      // at midnight: no astronomical night.
      {"Punta Arenas in June",
       kPuntaArenas,
       2024,
       6,
       20,
       {false, false, false, false},
       {2, 2, 2, 2}},
      {"Punta Arenas in December",
       kPuntaArenas,
       2024,
       12,
       21,
       {true, true, true, true},
       {2, 2, 2, 0}},
  };
  for (const Case& c : cases) {
    const double start = ComputeTrueJulianDay(c.year, c.month, c.day);
    const SunOverHorizon sun = SunOver(c.place, start, start + 1);
    EXPECT_EQ(sun.aboveAtStart, c.aboveAtStart) << c.what;
    for (std::size_t i = 0; i < kSunLevels; ++i) {
      EXPECT_EQ(CountOf(sun, static_cast<SunLevel>(i)), c.crossings[i]) << c.what << " level " << i;
    }
  }
}

TEST(SunOverHorizonTest, TheNoonSunStandsWhereItsDeclinationPutsIt) {
  // At an upper transit the altitude is 90 degrees less the distance of the
  // place's latitude from the Sun's declination, the lower transit the same
  // under the pole; the declination from ERFA's Sun within a few seconds of arc.
  for (const GroundPlace& place : {kParis, kTromso, kQuito, kPuntaArenas}) {
    const double start = ComputeTrueJulianDay(2024, 6, 20);
    for (const SunTransit& t : SunOver(place, start, start + 2).transits) {
      const Vector sun = ComputeGeocentricPlaces(t.instant).value().sun.position;
      const double declination =
          std::atan2(sun.p[2], std::hypot(sun.p[0], sun.p[1])) * ERFA_DR2D;  // GCRS: near enough
      const double expected = t.kind == SunTransitKind::Upper
                                  ? 90 - std::fabs(place.latitude - declination)
                                  : std::fabs(place.latitude + declination) - 90;
      // The equinox of date moves the declination by up to 0.1 degrees
      // from the GCRS one in 2024; the parallax by 9 arc seconds.
      EXPECT_NEAR(t.altitudeDegrees, expected, 0.15) << place.latitude;
    }
  }
}

TEST(SunOverHorizonTest, RefusesWhatIsNoWindowOrPlace) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double day = ComputeTrueJulianDay(2024, 1, 1);
  struct Case {
    GroundPlace place;
    double from, to;
  };
  const Case cases[] = {{{0, 0}, day, day - 0.1},
                        {{0, 0}, day, day + 3.5},
                        {{90.5, 0}, day, day + 1},
                        {{0, kNaN}, day, day + 1},
                        {{kNaN, 0}, day, day + 1}};
  for (const Case& c : cases) {
    const quelin::Result<SunOverHorizon> refused =
        FindSunOverHorizon(c.place, Ut(c.from), Ut(c.to));
    ASSERT_FALSE(refused.ok()) << c.place.latitude << ' ' << c.from << ' ' << c.to;
    EXPECT_EQ(refused.error().message, kBadWindowMessage);
  }
}

TEST(SkyPathTest, TheFittedSunIsTheComputedOne) {
  for (double span : {25.0 / 24, 3.0}) {
    const double from = ComputeTrueJulianDay(1987, 4, 10);
    const double to = from + span;
    const SkyPath path = SkyPath::OfSun(Ut(from), Ut(to)).value();
    double npb[3][3];
    double dpsi = 0, deps = 0, epsa = 0, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    const TwoPartDate middle = Ut((from + to) / 2).Terrestrial();
    eraPn00b(middle.whole, middle.part, &dpsi, &deps, &epsa, rb, rp, rbp, rn, npb);
    for (double t = from; t <= to; t += 0.0371) {
      Vector sun = ComputeGeocentricPlaces(Ut(t)).value().sun.position;
      double direct[3];
      eraRxp(npb, sun.p, direct);
      Vector fitted = path.At(Ut(t));
      EXPECT_LT(eraSepp(direct, fitted.p) / ERFA_DAS2R, 0.005) << span << ' ' << t;
      EXPECT_NEAR(eraPm(fitted.p) / eraPm(direct), 1, 1e-9) << span << ' ' << t;
    }
  }
}

TEST(MoonOverHorizonTest, HillsRaiseTheHorizonTheMoonRisesAndSetsOver) {
  // Over a horizon 5 degrees up, the Moon rises later and sets earlier, and
  // at each the upper limb's airless altitude is the horizon's less its
  // refraction there: Bennett's 9.883', scaled by 34 / 34.478 to 9.746'.
  constexpr double kHorizon = 5;
  constexpr double kRefractionThere = 9.746 / 60;  // degrees
  const double first = ComputeTrueJulianDay(2024, 3, 1);
  int compared = 0;
  for (double start = first; start < first + 30; start += 1) {
    const MoonOverHorizon level = FindMoonOverHorizon(kParis, Ut(start), Ut(start + 1)).value();
    const MoonOverHorizon hills =
        FindMoonOverHorizon(kParis, Ut(start), Ut(start + 1), kHorizon).value();
    for (const HorizonEvent& e : hills.events) {
      if (e.kind == HorizonEventKind::Transit) continue;
      const MoonSight sight = ComputeMoonSight(kParis, e.instant).value();
      EXPECT_NEAR(sight.altitude + sight.diameterArcmin / 120, kHorizon - kRefractionThere,
                  1.0 / 3600)
          << start;
      for (const HorizonEvent& l : level.events) {
        if (l.kind != e.kind || std::fabs(DaysBetween(l.instant, e.instant)) > 0.1) continue;
        EXPECT_TRUE(e.kind == HorizonEventKind::Rise ? l.instant < e.instant
                                                     : e.instant < l.instant)
            << start;
        ++compared;
      }
    }
  }
  EXPECT_GE(compared, 40);
  for (double horizon : {-2.5, 45.5, std::numeric_limits<double>::quiet_NaN()}) {
    const quelin::Result<MoonOverHorizon> refused =
        FindMoonOverHorizon(kParis, Ut(first), Ut(first + 1), horizon);
    ASSERT_FALSE(refused.ok()) << horizon;
    EXPECT_EQ(refused.error().message, kBadWindowMessage);
  }
}

}  // namespace
