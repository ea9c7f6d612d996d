// The eclipses of chosen years, one published eclipse, and how the figures
// of every eclipse hang together: kinds, magnitudes, contacts, the span.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Eclipses.h"
#include "Instants.h"
#include "MoonSight.h"
#include "PreciseEphemeris.h"
#include "Units.h"

namespace {

using ephemeris::precise::ComputeTrueJulianDay;
using ephemeris::precise::Eclipse;
using ephemeris::precise::Instant;
using ephemeris::precise::LunarContact;
using ephemeris::precise::LunarEclipse;
using ephemeris::precise::LunarEclipseKind;
using ephemeris::precise::SolarEclipse;
using ephemeris::precise::SolarEclipseKind;
using ephemeris::precise::testing::Ut;

constexpr double kSecondsPerDay = quelin::kSecondsPerDay;

std::vector<Eclipse> EclipsesOf(int year) {
  return ephemeris::precise::FindEclipses(Ut(ComputeTrueJulianDay(year, 1, 1)),
                                          Ut(ComputeTrueJulianDay(year + 1, 1, 1)))
      .value();
}

// "lunar total", "solar hybrid", ...
std::string Describe(const Eclipse& eclipse) {
  constexpr const char* kLunarKinds[] = {"penumbral", "partial", "total"};
  constexpr const char* kSolarKinds[] = {"partial", "annular", "total", "hybrid"};
  if (const auto* lunar = std::get_if<LunarEclipse>(&eclipse)) {
    return std::string("lunar ") + kLunarKinds[static_cast<int>(lunar->kind)];
  }
  return std::string("solar ") +
         kSolarKinds[static_cast<int>(std::get<SolarEclipse>(eclipse).kind)];
}

struct YearOfNote {
  int year;
  std::vector<std::string> eclipses;  // in time order
};

TEST(EclipsesTest, YearsOfNoteHaveTheirEclipsesInTimeOrder) {
  const YearOfNote years[] = {
      // Five eclipses, and two partial solar eclipses of the polar regions.
      {2018, {"lunar total", "solar partial", "solar partial", "lunar total", "solar partial"}},
      // Four eclipses, a hybrid one among them, and no total lunar eclipse.
      {2023, {"solar hybrid", "lunar penumbral", "solar annular", "lunar partial"}},
      // Six, four of them penumbral.
      {2020,
       {"lunar penumbral", "lunar penumbral", "solar annular", "lunar penumbral", "lunar penumbral",
        "solar total"}},
      {2024, {"lunar penumbral", "solar total", "lunar partial", "solar annular"}},
  };
  for (const YearOfNote& note : years) {
    std::vector<std::string> found;
    const std::vector<Eclipse> eclipses = EclipsesOf(note.year);
    for (const Eclipse& eclipse : eclipses) found.push_back(Describe(eclipse));
    EXPECT_EQ(found, note.eclipses) << note.year;
    for (std::size_t i = 1; i < eclipses.size(); ++i) {
      EXPECT_LT(GreatestOf(eclipses[i - 1]), GreatestOf(eclipses[i])) << note.year;
    }
  }
}

// The partial eclipse of 2018 August 11, whose axis passes 1.148 Earth radii
// from the centre: greatest eclipse 09:46:19 UT with magnitude 0.7368 (F.
// Espenak, NASA's Besselian elements of the eclipse), at 70 deg 26' N, 174
// deg 44' E (Anuario del Real Observatorio de Madrid 2018).
TEST(EclipsesTest, PolarPartialEclipseIsGreatestWhereItWasPublished) {
  const std::vector<Eclipse> eclipses = EclipsesOf(2018);
  ASSERT_EQ(eclipses.size(), 5u);
  const SolarEclipse& august = std::get<SolarEclipse>(eclipses[4]);
  EXPECT_EQ(august.kind, SolarEclipseKind::Partial);
  EXPECT_FALSE(august.central);
  const double published = ComputeTrueJulianDay(2018, 8, 11) + (9 + 46 / 60.0 + 19.2 / 3600) / 24;
  EXPECT_NEAR(august.greatest.UniversalJulianDay(), published, 60 / kSecondsPerDay);
  EXPECT_NEAR(august.latitude, 70 + 26 / 60.0, 0.5);
  EXPECT_NEAR(august.longitude, 174 + 44 / 60.0, 0.5);
  EXPECT_NEAR(august.magnitude, 0.7368, 0.005);
}

// Kinds from magnitudes, contacts from kinds, for the eclipses of a run of
// years.
TEST(EclipsesTest, KindsMagnitudesAndContactsAgree) {
  int lunar = 0;
  int solar = 0;
  for (int year = 2000; year < 2030; ++year) {
    for (const Eclipse& eclipse : EclipsesOf(year)) {
      if (const auto* e = std::get_if<LunarEclipse>(&eclipse)) {
        ++lunar;
        const LunarEclipseKind kind = e->umbralMagnitude >= 1  ? LunarEclipseKind::Total
                                      : e->umbralMagnitude > 0 ? LunarEclipseKind::Partial
                                                               : LunarEclipseKind::Penumbral;
        EXPECT_EQ(e->kind, kind) << year;
        EXPECT_GT(e->penumbralMagnitude, 0) << year;
        EXPECT_GT(e->penumbralMagnitude, e->umbralMagnitude) << year;
        const bool umbral = e->kind != LunarEclipseKind::Penumbral;
        const bool total = e->kind == LunarEclipseKind::Total;
        const std::array<bool, 6> expected = {true, umbral, total, total, umbral, true};
        std::optional<Instant> previous;
        for (std::size_t c = 0; c < expected.size(); ++c) {
          ASSERT_EQ(e->contacts[c].has_value(), expected[c]) << year << " contact " << c;
          if (!e->contacts[c]) continue;
          if (previous) {
            EXPECT_LT(*previous, *e->contacts[c]) << year;
          }
          previous = e->contacts[c];
        }
        EXPECT_LT(*e->contacts[0], e->greatest);
        EXPECT_LT(e->greatest, *e->contacts[5]);
      } else {
        ++solar;
        const SolarEclipse& s = std::get<SolarEclipse>(eclipse);
        EXPECT_GT(s.magnitude, 0) << year;
        if (s.kind == SolarEclipseKind::Total) {
          EXPECT_GE(s.magnitude, 1) << year;
        }
        if (s.kind == SolarEclipseKind::Annular || s.kind == SolarEclipseKind::Partial) {
          EXPECT_LT(s.magnitude, 1) << year;
        }
        if (s.kind == SolarEclipseKind::Hybrid) {
          EXPECT_TRUE(s.central) << year;
        }
        EXPECT_LE(std::fabs(s.latitude), 90);
        EXPECT_LE(std::fabs(s.longitude), 180);
      }
    }
  }
  // About 2.4 of each a year.
  EXPECT_GT(lunar, 60);
  EXPECT_GT(solar, 60);
}

// The magnitudes against the durations the contacts give. Across the
// shadow the Moon moves nearly straight and evenly, at some speed v and
// least distance r from the axis; a circle the limb touches has radius r +
// 2 R m for the magnitude m of its shadow (m - 1 for the umbra's inner
// circle), and the limb is inside it for 2 sqrt(radius^2 - r^2) / v. The
// penumbral and umbral durations give r and v; v must be the Moon's speed
// against the shadow, and for a total eclipse the totality follows.
TEST(EclipsesTest, MagnitudesGiveTheDurationsOfTheContacts) {
  constexpr double kMoonRadiusKm = 1737.4;
  constexpr double kMinutesPerDay = 1440;
  // The Moon's orbital speed less the shadow's (the Earth's motion about
  // the Sun seen at the Moon's distance), km a minute.
  constexpr double kSlowest = 50;
  constexpr double kFastest = 64;
  constexpr double kTotalityWithin = 1.0;  // minute
  int checked = 0;
  for (int year = 2000; year < 2030; ++year) {
    for (const Eclipse& eclipse : EclipsesOf(year)) {
      const auto* e = std::get_if<LunarEclipse>(&eclipse);
      if (!e || e->kind == LunarEclipseKind::Penumbral) continue;
      const auto halfMinutes = [&](LunarContact before, LunarContact after) {
        return ephemeris::precise::DaysBetween(*e->contacts[static_cast<int>(before)],
                                               *e->contacts[static_cast<int>(after)]) *
               kMinutesPerDay / 2;
      };
      const double hp = halfMinutes(LunarContact::P1, LunarContact::P4);
      const double hu = halfMinutes(LunarContact::U1, LunarContact::U4);
      const double a = 2 * kMoonRadiusKm * e->penumbralMagnitude;
      const double b = 2 * kMoonRadiusKm * e->umbralMagnitude;
      const double least = (hu * hu * a * a - hp * hp * b * b) / (2 * (b * hp * hp - a * hu * hu));
      const double speed = std::sqrt((a * a + 2 * a * least) / (hp * hp));
      EXPECT_GT(least, -kMoonRadiusKm / 100) << year;
      EXPECT_GT(speed, kSlowest) << year;
      EXPECT_LT(speed, kFastest) << year;
      if (e->kind == LunarEclipseKind::Total) {
        const double inner = 2 * kMoonRadiusKm * (e->umbralMagnitude - 1);
        EXPECT_NEAR(std::sqrt(inner * inner + 2 * inner * least) / speed,
                    halfMinutes(LunarContact::U2, LunarContact::U3), kTotalityWithin)
            << year;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 30);
}

// What SeeLunarEclipse says of each instant is what the Moon's altitude
// there says: the upper limb (half the topocentric diameter above the
// centre) over the horizon that 34' of refraction lowers.
TEST(EclipsesTest, TheMoonIsUpAtAContactWhenItsAltitudeSaysSo) {
  constexpr double kRefractionDegrees = 34.0 / 60;
  // Two ways of reckoning the same altitude part by far less than this, and
  // the Moon's altitude changes by it in a few seconds.
  constexpr double kUndecidedDegrees = 0.01;
  const ephemeris::precise::GroundPlace places[] = {
      {48.85, 2.35}, {-33.87, 151.21}, {40.71, -74.01}, {64.15, -21.94}, {0, -78.5}};
  int up = 0;
  int down = 0;
  for (int year : {2018, 2022, 2025}) {
    for (const Eclipse& eclipse : EclipsesOf(year)) {
      const auto* e = std::get_if<LunarEclipse>(&eclipse);
      if (!e) continue;
      for (const ephemeris::precise::GroundPlace& place : places) {
        const ephemeris::precise::LunarEclipseSight sight =
            ephemeris::precise::SeeLunarEclipse(place, *e).value();
        const auto check = [&](const Instant& instant, bool seen) {
          const ephemeris::precise::MoonSight moon =
              ephemeris::precise::ComputeMoonSight(place, instant).value();
          const double limb = moon.altitude + moon.diameterArcmin / 2 / 60 + kRefractionDegrees;
          if (std::fabs(limb) < kUndecidedDegrees) return;
          EXPECT_EQ(seen, limb > 0) << year << " " << place.latitude << " " << limb;
          (seen ? up : down) += 1;
        };
        check(e->greatest, sight.atGreatest);
        for (std::size_t c = 0; c < e->contacts.size(); ++c) {
          ASSERT_EQ(sight.atContacts[c].has_value(), e->contacts[c].has_value());
          if (e->contacts[c]) check(*e->contacts[c], *sight.atContacts[c]);
        }
      }
    }
  }
  EXPECT_GT(up, 20);
  EXPECT_GT(down, 20);
}

// A second either side of the greatest instant: the searches of two spans
// start from other new and full moons, so the instants they find differ by
// far less than that, but not by nothing.
TEST(EclipsesTest, AnEclipseBelongsToTheSpanOfItsGreatestInstant) {
  const std::vector<Eclipse> year = EclipsesOf(2024);
  ASSERT_EQ(year.size(), 4u);
  const Instant greatest = GreatestOf(year[1]);
  const double second = 1 / kSecondsPerDay;
  const auto count = [](const Instant& from, const Instant& to) {
    return ephemeris::precise::FindEclipses(from, to).value().size();
  };
  EXPECT_EQ(count(greatest.PlusDays(-second), greatest.PlusDays(1)), 1u);
  EXPECT_EQ(count(greatest.PlusDays(-1), greatest.PlusDays(second)), 1u);
  EXPECT_EQ(count(greatest.PlusDays(-1), greatest.PlusDays(-second)), 0u);
  EXPECT_EQ(count(greatest.PlusDays(second), greatest.PlusDays(1)), 0u);
}

}  // namespace
