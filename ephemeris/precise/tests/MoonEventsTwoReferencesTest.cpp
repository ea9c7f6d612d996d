// The phases and the rises, transits and sets of the calendar forms' years
// (1600-2200) against two independent references, PyEphem and
// astronomy-engine (see data/make-two-references.py). Phases are compared on
// Terrestrial Time, where only the theories differ, and on Universal Time,
// each tool with its own Delta T. The tests publish their tables on
// docs/accuracy.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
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
using ephemeris::precise::MoonPhase;
using ephemeris::precise::testing::Ut;
using reference::Errors;
using reference::Numbers;

constexpr double kSecondsPerDay = quelin::kSecondsPerDay;
// On TT the theories agree to this everywhere in the years: the same goal
// far from today as near it. astronomy-engine's own shorter lunar series
// parts from both PyEphem and us before 1900 (by up to 76 s where PyEphem and
// we stay within 35 s): it is held to a looser goal there.
constexpr double kPhaseGoalSeconds = 60;
constexpr double kAstronomyEngineEarlyGoalSeconds = 120;
constexpr double kEventGoalMiddle = 60;         // seconds, up to 60 degrees of latitude
constexpr double kEventGoalPolar = 300;         // seconds, 60 to 80 degrees
constexpr double kMiddleLatitudes = 60;         // degrees
constexpr double kEitherWayNearMidnight = 120;  // seconds from a day's end
// A rise or set moves by about this part of a Delta T difference: the Moon
// moves about a 28th of the way the sky turns.
constexpr double kEventPartOfDeltaT = 1.0 / 27;
constexpr const char* kPhaseNames[] = {"new", "first_quarter", "full", "last_quarter"};

// Seconds from an instant to the nearest of others, a day and more for none.
double NearestSeconds(double instant, const std::vector<double>& others) {
  double nearest = 1;  // day
  for (double other : others) nearest = std::min(nearest, std::fabs(other - instant));
  return nearest * kSecondsPerDay;
}

// The spans the tables state apart: the telescopic past, the years of
// measured Delta T, and the years of foreseen Delta T.
enum Span { kEarly, kModern, kFuture, kSpans };
constexpr const char* kSpanNames[] = {"1600–1899", "1900–2050", "2051–2200"};

Span SpanOf(int year) {
  return year < 1900 ? kEarly : year <= 2050 ? kModern : kFuture;
}

enum Reference { kPyEphem, kAstronomyEngine, kReferences };
constexpr const char* kReferenceNames[] = {"PyEphem", "astronomy-engine"};

TEST(MoonEventsTwoReferencesTest, PhasesAgreeWithBothReferencesOverTheYears) {
  std::map<int, std::vector<std::vector<std::string>>> years;
  for (const std::string& row : reference::RowsOf(PHASES_TWO_REFERENCES)) {
    const std::vector<std::string> fields = reference::FieldsOf(row);
    ASSERT_EQ(fields.size(), 6u) << row;
    years[std::stoi(fields[0])].push_back(fields);
  }
  ASSERT_GE(years.size(), 90u);
  ASSERT_TRUE(years.count(2100) && years.count(2200) && years.count(1600));
  Errors onTt[kReferences][kSpans];
  Errors onUt[kReferences][kSpans];
  Errors betweenReferences[kSpans];         // on TT
  Errors deltaTApart[kReferences][kSpans];  // the reference's Delta T minus ours
  for (const auto& [year, rows] : years) {
    // A day beyond both ends, so that a phase the reference puts just inside
    // a year is found whatever the Delta T.
    const std::vector<MoonPhase> ours =
        ephemeris::precise::FindMoonPhases(Ut(ComputeTrueJulianDay(year, 1, 1) - 1),
                                           Ut(ComputeTrueJulianDay(year + 1, 1, 1) + 1))
            .value();
    for (const std::vector<std::string>& row : rows) {
      for (int r = 0; r < kReferences; ++r) {
        const double tt = std::stod(row[2 + 2 * r]);
        const double deltaT = std::stod(row[3 + 2 * r]);
        double best = 1e9;
        const MoonPhase* match = nullptr;
        for (const MoonPhase& phase : ours) {
          const double apart = std::fabs(phase.instant.TerrestrialJulianDay() - tt);
          if (row[1] == kPhaseNames[static_cast<int>(phase.kind)] && apart < best) {
            best = apart;
            match = &phase;
          }
        }
        ASSERT_NE(match, nullptr) << year << ' ' << row[1];
        const double ttSeconds = best * kSecondsPerDay;
        const double utSeconds =
            std::fabs(match->instant.UniversalJulianDay() - (tt - deltaT / kSecondsPerDay)) *
            kSecondsPerDay;
        const double goal = r == kAstronomyEngine && SpanOf(year) == kEarly
                                ? kAstronomyEngineEarlyGoalSeconds
                                : kPhaseGoalSeconds;
        EXPECT_LE(ttSeconds, goal) << kReferenceNames[r] << ' ' << year << ' ' << row[1];
        onTt[r][SpanOf(year)].Add(ttSeconds);
        onUt[r][SpanOf(year)].Add(utSeconds);
        deltaTApart[r][SpanOf(year)].Add(
            std::fabs(deltaT - match->instant.DeltaTDays() * kSecondsPerDay));
      }
      betweenReferences[SpanOf(year)].Add(std::fabs(std::stod(row[2]) - std::stod(row[4])) *
                                          kSecondsPerDay);
    }
  }
  using reference::Printed;
  const auto figures = [](const Errors& e) { return Printed("%.1f / %.1f", e.maximum, e.Mean()); };
  reference::FigureTable phases("phases", {"reference", "years", "phases",
                                           "on TT: maximum / mean (s)", "on UT, each its own ΔT"});
  for (int r = 0; r < kReferences; ++r) {
    for (int s = 0; s < kSpans; ++s) {
      phases.Add({kReferenceNames[r], kSpanNames[s], Printed("%d", onTt[r][s].count),
                  figures(onTt[r][s]), figures(onUt[r][s])});
    }
  }
  for (int s = 0; s < kSpans; ++s) {
    phases.Add({"PyEphem − astronomy-engine", kSpanNames[s],
                Printed("%d", betweenReferences[s].count), figures(betweenReferences[s]), "–"});
  }
  phases.Publish();
  reference::FigureTable deltaT("delta-t", {"ΔT, reference − ours", "years", "maximum / mean (s)"});
  for (int r = 0; r < kReferences; ++r) {
    for (int s = 0; s < kSpans; ++s) {
      deltaT.Add({kReferenceNames[r], kSpanNames[s], figures(deltaTApart[r][s])});
    }
  }
  deltaT.Publish();
  // The far years agree as well as the near ones on TT.
  for (int r = 0; r < kReferences; ++r) {
    EXPECT_LE(onTt[r][kFuture].maximum, 1.5 * onTt[r][kModern].maximum + 5) << kReferenceNames[r];
  }
}

TEST(MoonEventsTwoReferencesTest, RisesTransitsAndSetsAgreeWithBothReferences) {
  const std::vector<std::string> rows = reference::RowsOf(RISE_SET_TWO_REFERENCES);
  ASSERT_GE(rows.size(), 500u);
  // [reference][polar][transit]
  Errors errors[kReferences][2][2];
  Errors future[kReferences];
  int missedByOne[kReferences] = {};
  bool sawJune2100 = false;
  for (const std::string& text : rows) {
    const std::vector<std::string> row = reference::FieldsOf(text);
    ASSERT_EQ(row.size(), 12u) << text;
    const double latitude = std::stod(row[0]);
    const double longitude = std::stod(row[1]);
    const int year = std::stoi(row[2]);
    const int month = std::stoi(row[3]);
    const int day = std::stoi(row[4]);
    sawJune2100 = sawJune2100 || (year == 2100 && month == 6 && day == 1);
    const double start = ComputeTrueJulianDay(year, month, day);
    const double end = start + 1;
    const std::vector<HorizonEvent> events =
        ephemeris::precise::FindMoonOverHorizon({latitude, longitude}, Ut(start), Ut(end))
            .value()
            .events;
    const double ourDeltaT = Ut(start).DeltaTDays() * kSecondsPerDay;
    const bool polar = std::fabs(latitude) > kMiddleLatitudes;
    const auto nearMidnight = [&](double instant) {
      return std::min(instant - start, end - instant) * kSecondsPerDay <= kEitherWayNearMidnight;
    };
    // Each reference's events of each kind, and ours.
    std::vector<double> found[kReferences + 1][3];
    for (const HorizonEvent& e : events) {
      found[kReferences][static_cast<int>(e.kind)].push_back(e.instant.UniversalJulianDay());
    }
    for (int r = 0; r < kReferences; ++r) {
      for (int kind = 0; kind < 3; ++kind) found[r][kind] = Numbers(row[6 + 3 * r + kind]);
    }
    for (int r = 0; r < kReferences; ++r) {
      // PyEphem's own Delta T moves its times; astronomy-engine's is ours.
      const double allowance =
          r == kPyEphem ? std::fabs(std::stod(row[5]) - ourDeltaT) * kEventPartOfDeltaT : 0;
      const double goal = (polar ? kEventGoalPolar : kEventGoalMiddle) + allowance;
      const int other = kReferences - 1 - r;
      for (int kind = 0; kind < 3; ++kind) {
        const std::vector<double>& ours = found[kReferences][kind];
        const std::vector<double>& theirs = found[r][kind];
        // Each event of one side is matched to the nearest of the other; an
        // unmatched one is a fault unless it lies near midnight, or the
        // other reference has it too where this one missed it (PyEphem skips
        // a rise that follows a set within minutes at a grazing Moon).
        for (const auto& [from, to] :
             {std::pair<const std::vector<double>*, const std::vector<double>*>{&ours, &theirs},
              {&theirs, &ours}}) {
          for (double instant : *from) {
            const double seconds = NearestSeconds(instant, *to);
            if (seconds > goal && nearMidnight(instant)) continue;
            if (seconds > goal && from == &ours &&
                NearestSeconds(instant, found[other][kind]) <= kEventGoalMiddle) {
              ++missedByOne[r];
              continue;
            }
            EXPECT_LE(seconds, goal) << kReferenceNames[r] << ' ' << text << " kind " << kind;
            if (from == &ours) {
              errors[r][polar][kind == 1].Add(seconds);
              if (year > 2050) future[r].Add(seconds);
            }
          }
        }
      }
    }
  }
  EXPECT_TRUE(sawJune2100);
  using reference::Printed;
  reference::FigureTable table(
      "rise-set", {"reference", "figure", "latitudes", "events", "maximum / mean (s)"});
  const auto add = [&](int r, const char* figure, const char* latitudes, const Errors& e) {
    table.Add({kReferenceNames[r], figure, latitudes, Printed("%d", e.count),
               Printed("%.1f / %.1f", e.maximum, e.Mean())});
  };
  for (int r = 0; r < kReferences; ++r) {
    for (int polar = 0; polar < 2; ++polar) {
      for (int transit = 0; transit < 2; ++transit) {
        add(r, transit ? "transit" : "rise and set", polar ? "60°–80°" : "0°–60°",
            errors[r][polar][transit]);
      }
    }
    add(r, "all, 2051–2200", "0°–80°", future[r]);
  }
  table.Publish();
  for (int r = 0; r < kReferences; ++r) {
    std::printf("%s misses %d events that we and the other reference have\n", kReferenceNames[r],
                missedByOne[r]);
  }
}

}  // namespace
