// The phases and the rises, transits and sets against an independent
// reference (PyEphem, see data/make-moon-events-reference.py). The tests
// publish their error tables on docs/accuracy.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "FigureTable.h"
#include "Instants.h"
#include "MoonEvents.h"
#include "PreciseEphemeris.h"
#include "ReferenceRows.h"
#include "Units.h"

namespace {

using ephemeris::precise::ComputeTrueJulianDay;
using ephemeris::precise::HorizonEvent;
using ephemeris::precise::HorizonEventKind;
using ephemeris::precise::MoonOverHorizon;
using ephemeris::precise::MoonPhase;
using ephemeris::precise::testing::Ut;
using reference::Errors;
using reference::Numbers;

constexpr double kSecondsPerDay = quelin::kSecondsPerDay;
constexpr double kModernEra = 1900;             // from here on the time scale is known to a second
constexpr double kPhaseGoalModern = 60;         // seconds
constexpr double kPhaseGoalEarly = 120;         // seconds, 1600 to 1899
constexpr double kEventGoalMiddle = 60;         // seconds, up to 60 degrees of latitude
constexpr double kEventGoalPolar = 300;         // seconds, 60 to 80 degrees
constexpr double kMiddleLatitudes = 60;         // degrees
constexpr double kEitherWayNearMidnight = 120;  // seconds from a day's end

// Every row of a table, split into its fields.
std::vector<std::vector<std::string>> ReadTable(const char* path) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& row : reference::RowsOf(path)) rows.push_back(reference::FieldsOf(row));
  return rows;
}

void AddRow(reference::FigureTable& table, const char* what, const char* span, const Errors& e) {
  table.Add({what, span, reference::Printed("%d", e.count),
             reference::Printed("%.1f / %.1f", e.maximum, e.Mean())});
}

// The reference's names, in the order of PhaseKind.
constexpr const char* kPhaseNames[] = {"new", "first_quarter", "full", "last_quarter"};

TEST(MoonEventsReferenceTest, PhasesOfEachYearAreTheReferencesWithinTheGoals) {
  const auto rows = ReadTable(MOON_PHASES_REFERENCE);
  ASSERT_GE(rows.size(), 600u);
  // The reference's phases, year by year.
  std::vector<std::pair<int, std::vector<std::pair<std::string, double>>>> years;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    const int year = std::stoi(row[0]);
    if (years.empty() || years.back().first != year) years.push_back({year, {}});
    years.back().second.emplace_back(row[1], std::stod(row[2]));
  }
  Errors errors[2];  // early, modern
  for (const auto& [year, expected] : years) {
    const std::vector<MoonPhase> phases =
        ephemeris::precise::FindMoonPhases(Ut(ComputeTrueJulianDay(year, 1, 1)),
                                           Ut(ComputeTrueJulianDay(year + 1, 1, 1)))
            .value();
    ASSERT_EQ(phases.size(), expected.size()) << year;
    const bool modern = year >= kModernEra;
    for (std::size_t i = 0; i < phases.size(); ++i) {
      EXPECT_EQ(kPhaseNames[static_cast<int>(phases[i].kind)], expected[i].first)
          << year << " #" << i;
      const double seconds =
          std::fabs(phases[i].instant.UniversalJulianDay() - expected[i].second) * kSecondsPerDay;
      EXPECT_LE(seconds, modern ? kPhaseGoalModern : kPhaseGoalEarly) << year << " #" << i;
      errors[modern].Add(seconds);
    }
  }
  reference::FigureTable table("earlier-phases",
                               {"figure", "years", "instants", "maximum / mean (s)"});
  AddRow(table, "phase", "1900–2050", errors[1]);
  AddRow(table, "phase", "1600–1899", errors[0]);
  table.Publish();
}

struct ReferenceDay {
  double latitude, longitude;
  int year, month, day;
  bool upAtStart;
  std::vector<double> instants[3];  // rise, transit, set
};

std::string Describe(const ReferenceDay& d) {
  return std::to_string(d.latitude) + " " + std::to_string(d.longitude) + " " +
         std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

TEST(MoonEventsReferenceTest, RisesTransitsAndSetsAreTheReferencesWithinTheGoals) {
  const auto rows = ReadTable(MOON_RISE_SET_REFERENCE);
  ASSERT_GE(rows.size(), 300u);
  Errors errors[2][2];  // [polar][transit]
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 9u);
    ReferenceDay d{std::stod(row[0]),
                   std::stod(row[1]),
                   std::stoi(row[2]),
                   std::stoi(row[3]),
                   std::stoi(row[4]),
                   row[5] == "1",
                   {Numbers(row[6]), Numbers(row[7]), Numbers(row[8])}};
    const double start = ComputeTrueJulianDay(d.year, d.month, d.day);
    const double end = start + 1;
    const MoonOverHorizon computed =
        ephemeris::precise::FindMoonOverHorizon({d.latitude, d.longitude}, Ut(start), Ut(end))
            .value();
    const bool polar = std::fabs(d.latitude) > kMiddleLatitudes;
    const double goal = polar ? kEventGoalPolar : kEventGoalMiddle;
    const auto nearMidnight = [&](double instant) {
      return std::min(instant - start, end - instant) * kSecondsPerDay <= kEitherWayNearMidnight;
    };
    bool eventNearStart = false;
    for (int kind = 0; kind < 3; ++kind) {
      std::vector<double> ours;
      for (const HorizonEvent& e : computed.events) {
        if (static_cast<int>(e.kind) == kind) ours.push_back(e.instant.UniversalJulianDay());
      }
      // Each event of one side is matched to the nearest of the other; an
      // unmatched one is a fault unless it lies near midnight.
      for (const auto& [from, to, side] : {std::tuple{&ours, &d.instants[kind], "ours"},
                                           std::tuple{&d.instants[kind], &ours, "reference"}}) {
        for (double instant : *from) {
          if (nearMidnight(instant) && std::fabs(instant - start) < 0.5) eventNearStart = true;
          double nearest = 1e9;
          for (double other : *to) nearest = std::min(nearest, std::fabs(other - instant));
          const double seconds = nearest * kSecondsPerDay;
          if (seconds > goal && nearMidnight(instant)) continue;
          EXPECT_LE(seconds, goal) << Describe(d) << " event " << kind << " only in " << side;
          if (from == &ours) errors[polar][kind == 1].Add(seconds);
        }
      }
    }
    if (!eventNearStart) {
      EXPECT_EQ(computed.upAtStart, d.upAtStart) << Describe(d);
    }
  }
  reference::FigureTable table("earlier-rise-set",
                               {"figure", "latitudes", "events", "maximum / mean (s)"});
  AddRow(table, "rise and set", "0°–60°", errors[0][0]);
  AddRow(table, "transit", "0°–60°", errors[0][1]);
  AddRow(table, "rise and set", "60°–80°", errors[1][0]);
  AddRow(table, "transit", "60°–80°", errors[1][1]);
  table.Publish();
}

}  // namespace
