// The Sun's nights against two independent references, PyEphem and
// astronomy-engine (see data/make-nights-reference.py): on each seeded
// night, from the upper transit to the next, the same sunsets, ends and
// starts of the three twilights and sunrises, each within its goal, the
// transits themselves, and the Moon's lit part at the lower transit. The
// test holds docs/accuracy.md's tables of the accuracy reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "FigureTable.h"
#include "Instants.h"
#include "MoonSight.h"
#include "ReferenceRows.h"
#include "SunEvents.h"

namespace {

using namespace ephemeris::precise;
using ephemeris::precise::testing::Ut;
using reference::Errors;
using reference::Numbers;

constexpr double kSecondsPerDay = 86400;
// Up to 60 degrees of latitude: sunrise and sunset within 2 s of both
// references, the twilights within 5 s, the transits within 1 s.
constexpr double kMiddleLatitudes = 60;  // degrees
constexpr double kRiseSetGoalSeconds = 2;
constexpr double kTwilightGoalSeconds = 5;
constexpr double kTransitGoalSeconds = 1;
// Beyond 60 degrees the Sun comes to a level at a slant, and near the polar
// circles it may only graze it, so that an arc second moves a crossing by
// many seconds: there the two references part by up to 5 s (PyEphem stays
// within 1.5 s of us, astronomy-engine within 9 s at 78 N in 1661). The
// goal holds the figures the table gives, with room.
constexpr double kHighLatitudeGoalSeconds = 15;
// The lit percentage seen from the Earth's centre: both references agree
// with us to a fiftieth of a percent.
constexpr double kIlluminatedGoalPercent = 0.05;
// A crossing this close to the night's end may fall in the night before or
// after in one tool and not the other: the transits differ by less.
constexpr double kNightEdgeSeconds = 5;

enum Reference { kPyEphem, kAstronomyEngine, kReferences };
constexpr const char* kReferenceNames[] = {"PyEphem", "astronomy-engine"};

struct Column {
  const char* name;
  SunLevel level;
  bool rising;
};
constexpr Column kColumns[] = {
    {"sunset", SunLevel::Horizon, false},
    {"civil dusk", SunLevel::CivilTwilight, false},
    {"nautical dusk", SunLevel::NauticalTwilight, false},
    {"astronomical dusk", SunLevel::AstronomicalTwilight, false},
    {"astronomical dawn", SunLevel::AstronomicalTwilight, true},
    {"nautical dawn", SunLevel::NauticalTwilight, true},
    {"civil dawn", SunLevel::CivilTwilight, true},
    {"sunrise", SunLevel::Horizon, true},
};
constexpr std::size_t kColumnCount = std::size(kColumns);
// Each reference's fields: noon, next noon, midnight, the columns, illuminated.
constexpr std::size_t kPlaceFields = 5;
constexpr std::size_t kReferenceFields = 3 + kColumnCount + 1;

// Our night around a reference's: the upper transit nearest its noon, the
// next one, the lower transit between, and the crossings from noon to noon.
struct OurNight {
  SunTransit noon;
  SunTransit nextNoon;
  SunTransit midnight;
  std::vector<double> columns[kColumnCount];  // Julian days of UT
};

std::optional<OurNight> OurNightAround(const GroundPlace& place, double noon, double nextNoon) {
  constexpr double kWiderDays = 0.1;
  const SunOverHorizon sun =
      FindSunOverHorizon(place, Ut(noon - kWiderDays), Ut(nextNoon + kWiderDays)).value();
  std::vector<SunTransit> uppers, lowers;
  for (const SunTransit& t : sun.transits) {
    (t.kind == SunTransitKind::Upper ? uppers : lowers).push_back(t);
  }
  if (uppers.size() < 2 || lowers.empty()) return std::nullopt;
  std::size_t first = 0;
  for (std::size_t i = 1; i < uppers.size(); ++i) {
    if (std::fabs(uppers[i].instant.UniversalJulianDay() - noon) <
        std::fabs(uppers[first].instant.UniversalJulianDay() - noon)) {
      first = i;
    }
  }
  if (first + 1 >= uppers.size()) return std::nullopt;
  const auto between = [&](const Instant& t) {
    return !(t < uppers[first].instant) && t < uppers[first + 1].instant;
  };
  const auto midnight = std::find_if(lowers.begin(), lowers.end(),
                                     [&](const SunTransit& t) { return between(t.instant); });
  if (midnight == lowers.end()) return std::nullopt;
  OurNight night{uppers[first], uppers[first + 1], *midnight, {}};
  for (const SunCrossing& c : sun.crossings) {
    if (!between(c.instant)) continue;
    for (std::size_t k = 0; k < kColumnCount; ++k) {
      if (kColumns[k].level == c.level && kColumns[k].rising == c.rising) {
        night.columns[k].push_back(c.instant.UniversalJulianDay());
      }
    }
  }
  return night;
}

double Seconds(double a, double b) {
  return std::fabs(a - b) * kSecondsPerDay;
}

TEST(NightsReferenceTest, TheSunsEventsOfEachNightAreTheReferencesWithinTheGoals) {
  const std::vector<std::string> rows = reference::RowsOf(NIGHTS_REFERENCE);
  ASSERT_GE(rows.size(), 200u);
  // [reference][high latitude][column]
  Errors errors[kReferences][2][kColumnCount];
  Errors transits[kReferences][2];
  Errors illuminated[kReferences];
  int highLatitudeNights = 0;
  for (const std::string& text : rows) {
    const std::vector<std::string> row = reference::FieldsOf(text);
    ASSERT_EQ(row.size(), kPlaceFields + kReferences * kReferenceFields) << text;
    const GroundPlace place{std::stod(row[0]), std::stod(row[1])};
    const bool high = std::fabs(place.latitude) > kMiddleLatitudes;
    highLatitudeNights += high;
    const double pyephemNoon = std::stod(row[kPlaceFields]);
    const double pyephemNextNoon = std::stod(row[kPlaceFields + 1]);
    const std::optional<OurNight> ours = OurNightAround(place, pyephemNoon, pyephemNextNoon);
    ASSERT_TRUE(ours) << text;
    for (int r = 0; r < kReferences; ++r) {
      const std::size_t base = kPlaceFields + r * kReferenceFields;
      const double noon = std::stod(row[base]);
      const double nextNoon = std::stod(row[base + 1]);
      const double midnight = std::stod(row[base + 2]);
      for (const auto& [our, their] :
           {std::pair{ours->noon.instant.UniversalJulianDay(), noon},
            std::pair{ours->nextNoon.instant.UniversalJulianDay(), nextNoon},
            std::pair{ours->midnight.instant.UniversalJulianDay(), midnight}}) {
        const double seconds = Seconds(our, their);
        transits[r][high].Add(seconds);
        EXPECT_LE(seconds, kTransitGoalSeconds) << kReferenceNames[r] << ' ' << text;
      }
      const double percent = ComputeMoonDisc(ours->midnight.instant).value().illuminatedPercent;
      const double theirPercent = std::stod(row[base + 3 + kColumnCount]);
      illuminated[r].Add(std::fabs(percent - theirPercent));
      EXPECT_NEAR(percent, theirPercent, kIlluminatedGoalPercent)
          << kReferenceNames[r] << ' ' << text;

      const auto nearEdge = [&](double instant) {
        return std::min(Seconds(instant, noon), Seconds(instant, nextNoon)) <= kNightEdgeSeconds;
      };
      for (std::size_t k = 0; k < kColumnCount; ++k) {
        std::vector<double> mine = ours->columns[k];
        std::vector<double> theirs = Numbers(row[base + 3 + k]);
        std::erase_if(mine, nearEdge);
        std::erase_if(theirs, nearEdge);
        ASSERT_EQ(mine.size(), theirs.size())
            << kReferenceNames[r] << ' ' << kColumns[k].name << ' ' << text;
        const double goal = high                                     ? kHighLatitudeGoalSeconds
                            : kColumns[k].level == SunLevel::Horizon ? kRiseSetGoalSeconds
                                                                     : kTwilightGoalSeconds;
        for (std::size_t i = 0; i < mine.size(); ++i) {
          const double seconds = Seconds(mine[i], theirs[i]);
          errors[r][high][k].Add(seconds);
          EXPECT_LE(seconds, goal) << kReferenceNames[r] << ' ' << kColumns[k].name << ' ' << text;
        }
      }
    }
  }
  EXPECT_GE(highLatitudeNights, 40);
  const auto figures = [](const Errors& e) {
    return reference::Printed("%.2f / %.2f", e.maximum, e.Mean());
  };
  reference::FigureTable table("nights",
                               {"reference", "event", "latitudes", "events", "maximum / mean (s)"});
  for (int r = 0; r < kReferences; ++r) {
    for (int high = 0; high < 2; ++high) {
      const char* latitudes = high ? "60°–80°" : "0°–60°";
      for (std::size_t k = 0; k < kColumnCount; ++k) {
        const Errors& e = errors[r][high][k];
        table.Add({kReferenceNames[r], kColumns[k].name, latitudes,
                   reference::Printed("%d", e.count), figures(e)});
      }
      table.Add({kReferenceNames[r], "transits", latitudes,
                 reference::Printed("%d", transits[r][high].count), figures(transits[r][high])});
    }
  }
  table.Publish();
  reference::FigureTable lit("nights-illuminated",
                             {"reference", "nights", "maximum / mean (percent)"});
  for (int r = 0; r < kReferences; ++r) {
    lit.Add({kReferenceNames[r], reference::Printed("%d", illuminated[r].count),
             reference::Printed("%.3f / %.3f", illuminated[r].maximum, illuminated[r].Mean())});
  }
  lit.Publish();
}

}  // namespace
