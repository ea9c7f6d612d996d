// The magnitudes and the obscuration as the catalogues reckon them, and a
// solar eclipse as places across a path see it: the figures of one place
// hang together, whatever it sees.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "EclipseGeometry.h"
#include "SolarEclipseCases.h"
#include "Units.h"

namespace {

using ephemeris::precise::CoveredFractionOf;
using ephemeris::precise::DiscsSeen;
using ephemeris::precise::GroundPlace;
using ephemeris::precise::ObscurationOf;
using ephemeris::precise::SeeSolarEclipse;
using ephemeris::precise::SolarContact;
using ephemeris::precise::SolarEclipse;
using ephemeris::precise::SolarEclipseKind;
using ephemeris::precise::SolarEclipseSight;
using ephemeris::precise::testing::CatalogueEclipses;
using ephemeris::precise::testing::SolarEclipseOf;

// Discs of a made-up eclipse, in units of the Sun's radius.
struct DiscCase {
  const char* what;
  DiscsSeen discs;
  double coveredFraction;
  double obscuration;
};

TEST(SolarEclipseSightTest, MagnitudeAndObscurationOfDiscs) {
  constexpr double kTolerance = 1e-12;
  // Two equal discs a radius apart overlap in two segments of 120 degrees.
  const double lens = (2 * std::numbers::pi / 3 - std::sqrt(3.0) / 2) / std::numbers::pi;
  const DiscCase cases[] = {
      {"apart", {1, 1, 1, 3}, -0.5, 0},
      {"touching outside", {1, 1, 1, 2}, 0, 0},
      {"a radius apart", {1, 1, 1, 1}, 0.5, lens},
      {"touching inside, total", {1, 1.1, 1.1, 0.1}, 1, 1},
      {"centred, total", {1, 1.1, 1.1, 0}, 1.05, 1},
      {"centred, annular", {1, 0.9, 0.9, 0}, 0.95, 0.81},
      // The Moon's mean limb against its valleys: the penumbra's edge and the
      // umbra's still give 0 and 1.
      {"mean limb touching outside", {1, 1.1, 1.09, 2.1}, 0, 0},
      {"valleys touching inside", {1, 1.1, 1.09, 0.09}, 1, 1},
  };
  for (const DiscCase& c : cases) {
    EXPECT_NEAR(CoveredFractionOf(c.discs), c.coveredFraction, kTolerance) << c.what;
    EXPECT_NEAR(ObscurationOf(c.discs), c.obscuration, kTolerance) << c.what;
  }
}

// The magnitude at greatest eclipse: central eclipses give the ratio of the
// discs, those whose axis misses the Earth the fraction of the Sun's
// diameter covered at the point nearest the axis (1.041 and 0.944 once,
// the ratio there). At the limb the magnitude changes by 0.0019 for 0.001
// of gamma, so the grazing one of 2043 April holds only with a Moon to a
// fraction of an arc second (ERFA's gave 1.0084). The instant of greatest
// eclipse is the canon's to the second it is given to: the Moon's place
// along its orbit, where an arc second is two seconds.
TEST(SolarEclipseSightTest, MagnitudesAtGreatestEclipseAreTheCataloguesWithinTheGoals) {
  constexpr double kMagnitudeGoal = 0.001;
  constexpr double kGammaGoal = 0.0002;
  constexpr double kGreatestGoal = 1.0;     // seconds: the catalogue's are whole
  constexpr double kSunAltitudeGoal = 0.6;  // degrees: the catalogue's are whole
  for (const auto& row : CatalogueEclipses()) {
    const SolarEclipse eclipse = row.Eclipse();
    EXPECT_NEAR(eclipse.magnitude, row.magnitude, kMagnitudeGoal) << row.date;
    EXPECT_NEAR(eclipse.gamma, row.gamma, kGammaGoal) << row.date;
    if (const std::optional<double> td = row.GreatestTdJulianDay()) {
      EXPECT_NEAR((eclipse.greatest.TerrestrialJulianDay() - *td) * quelin::kSecondsPerDay, 0,
                  kGreatestGoal)
          << row.date;
    }
    EXPECT_EQ(eclipse.central, row.widthKm.has_value()) << row.date;
    constexpr const char* kKinds[] = {"partial", "annular", "total", "hybrid"};
    EXPECT_EQ(kKinds[static_cast<int>(eclipse.kind)], row.kind) << row.date;
    EXPECT_EQ(eclipse.obscuration == 1, eclipse.kind != SolarEclipseKind::Annular) << row.date;
    if (!eclipse.central) continue;
    const SolarEclipseSight there =
        SeeSolarEclipse({eclipse.latitude, eclipse.longitude}, eclipse).value();
    EXPECT_NEAR(there.sunAltitude, row.sunAltitude, kSunAltitudeGoal) << row.date;
  }
}

// Places on a line across the paths of 2024 April 8 (total) and 2024
// October 2 (annular), from the point of greatest eclipse to far outside.
TEST(SolarEclipseSightTest, APlacesFiguresAgreeWithWhatItSees) {
  constexpr double kStepDegrees = 0.25;
  constexpr int kSteps = 24;
  constexpr double kSecondsPerDay = quelin::kSecondsPerDay;
  int kinds[3] = {};
  for (const auto& date : {std::array{2024, 4, 8}, std::array{2024, 10, 2}}) {
    const SolarEclipse eclipse = SolarEclipseOf(date[0], date[1], date[2]);
    for (int step = 0; step <= kSteps; ++step) {
      const GroundPlace place{eclipse.latitude + step * kStepDegrees, eclipse.longitude};
      const SolarEclipseSight sight = SeeSolarEclipse(place, eclipse).value();
      const std::string where = std::to_string(date[1]) + " " + std::to_string(place.latitude);
      ASSERT_TRUE(sight.eclipsed) << where;
      ++kinds[static_cast<int>(sight.kind)];
      const bool central = sight.kind != SolarEclipseKind::Partial;
      EXPECT_EQ(sight.durationSeconds.has_value(), central) << where;
      EXPECT_EQ(sight.kind == SolarEclipseKind::Total, sight.magnitude >= 1) << where;
      EXPECT_EQ(sight.kind == SolarEclipseKind::Total, sight.obscuration == 1) << where;
      EXPECT_GT(sight.obscuration, 0) << where;
      EXPECT_LE(sight.obscuration, 1) << where;

      const auto& c = sight.contacts;
      ASSERT_TRUE(c[0] && c[3]) << where;
      EXPECT_LT(*c[0], *sight.greatest) << where;
      EXPECT_LT(*sight.greatest, *c[3]) << where;
      ASSERT_EQ(c[1].has_value(), central) << where;
      ASSERT_EQ(c[2].has_value(), central) << where;
      if (central) {
        EXPECT_LT(*c[1], *sight.greatest) << where;
        EXPECT_LT(*sight.greatest, *c[2]) << where;
        EXPECT_NEAR(*sight.durationSeconds,
                    ephemeris::precise::DaysBetween(*c[1], *c[2]) * kSecondsPerDay, 1e-3)
            << where;
      }
      EXPECT_GE(sight.sunAzimuth, 0) << where;
      EXPECT_LT(sight.sunAzimuth, 360) << where;
    }
  }
  EXPECT_GT(kinds[static_cast<int>(SolarEclipseKind::Total)], 0);
  EXPECT_GT(kinds[static_cast<int>(SolarEclipseKind::Annular)], 0);
  EXPECT_GT(kinds[static_cast<int>(SolarEclipseKind::Partial)], 10);
}

TEST(SolarEclipseSightTest, APlaceOffTheEarthOrAtNoHeightIsRefused) {
  const SolarEclipse eclipse = SolarEclipseOf(2027, 8, 2);
  constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinite = std::numeric_limits<double>::infinity();
  const std::pair<GroundPlace, double> refused[] = {
      {{91, 0}, 0}, {{0, kNoNumber}, 0}, {{25, 33}, kInfinite}, {{25, 33}, kNoNumber}};
  for (const auto& [place, height] : refused) {
    EXPECT_FALSE(SeeSolarEclipse(place, eclipse, height)) << place.latitude << " " << height;
  }
}

}  // namespace
