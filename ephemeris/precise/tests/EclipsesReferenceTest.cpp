// The eclipses and apsides of a seeded set of years against an independent
// reference (astronomy-engine, see data/make-eclipses-reference.js), and the
// greatest instants also against PyEphem (data/make-eclipses-pyephem-
// reference.py). The tests publish their error tables on docs/accuracy.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Apsides.h"
#include "Eclipses.h"
#include "FigureTable.h"
#include "Instants.h"
#include "PreciseEphemeris.h"
#include "ReferenceRows.h"
#include "Units.h"

namespace {

using ephemeris::precise::Apsis;
using ephemeris::precise::ApsisKind;
using ephemeris::precise::ComputeTrueJulianDay;
using ephemeris::precise::EarthShadowRule;
using ephemeris::precise::Eclipse;
using ephemeris::precise::Instant;
using ephemeris::precise::LunarEclipse;
using ephemeris::precise::LunarEclipseKind;
using ephemeris::precise::SolarEclipse;
using ephemeris::precise::SolarEclipseKind;
using ephemeris::precise::testing::Ut;

constexpr double kSecondsPerDay = quelin::kSecondsPerDay;
constexpr double kGreatestGoal = 60;  // seconds
// Before 1700 astronomy-engine's Moon parts from the theories fitted to the
// JPL ephemerides (PyEphem's, ERFA's) by up to about 50 s of its motion, so
// its greatest instants are held to this there.
constexpr double kGreatestGoalBefore1700 = 90;  // seconds
constexpr int kDriftEra = 1700;
// PyEphem's Moon (Moshier's, refitted to DE404) and ours are both within an
// arc second or two of the JPL ephemerides over the whole range: 7 s apart
// at worst, a second on the mean. The whole lunar series without its drift
// taken off would part from it by 21 s in the 1600s.
constexpr double kPyEphemGreatestGoal = 10;  // seconds
// An axis that passes within this of the Earth's limb (in equatorial radii)
// may graze the Earth by one theory and miss it by the other.
constexpr double kGrazing = 0.01;
constexpr double kContactGoal = 180;       // seconds
constexpr double kPointGoal = 0.5;         // degrees on the Earth
constexpr double kApsisTimeGoal = 900;     // seconds
constexpr double kApsisDistanceGoal = 25;  // km
// The reference's Earth for the shadow on the Moon: the mean radius and an
// 88 km atmosphere.
constexpr EarthShadowRule kReferenceRule{6371.0 + 88.0};
constexpr double kDegreesPerRadian = 57.29577951308232;

using reference::Errors;

using reference::FigureTable;
using reference::Printed;

void AddRow(FigureTable& table, const char* what, const char* unit, const Errors& e) {
  table.Add({what, Printed("%d", e.count), Printed("%.1f / %.1f %s", e.maximum, e.Mean(), unit)});
}

std::map<int, std::vector<std::vector<std::string>>> RowsByYear(const char* path) {
  std::map<int, std::vector<std::vector<std::string>>> years;
  for (const std::string& row : reference::RowsOf(path)) {
    std::vector<std::string> fields = reference::FieldsOf(row);
    years[std::stoi(fields[0])].push_back(std::move(fields));
  }
  return years;
}

Instant StartOf(int year) {
  return Ut(ComputeTrueJulianDay(year, 1, 1));
}

double SecondsApart(const Instant& ours, const std::string& theirs) {
  return std::fabs(ours.TerrestrialJulianDay() - std::stod(theirs)) * kSecondsPerDay;
}

// The angle between two places on the Earth, degrees.
double DegreesApart(double latitude1, double longitude1, double latitude2, double longitude2) {
  const double r = 1 / kDegreesPerRadian;
  const double c =
      std::sin(latitude1 * r) * std::sin(latitude2 * r) +
      std::cos(latitude1 * r) * std::cos(latitude2 * r) * std::cos((longitude1 - longitude2) * r);
  return std::acos(std::clamp(c, -1.0, 1.0)) * kDegreesPerRadian;
}

// The reference's word for our kind: it has no hybrid kind and calls an
// eclipse whose axis misses the Earth partial.
std::vector<std::string> ReferenceKindsOf(const SolarEclipse& e) {
  if (!e.central) return {"partial"};
  switch (e.kind) {
    case SolarEclipseKind::Partial:
      return {"partial"};
    case SolarEclipseKind::Annular:
      return {"annular"};
    case SolarEclipseKind::Total:
      return {"total"};
    case SolarEclipseKind::Hybrid:
      return {"total", "annular"};
  }
  return {};
}

std::string ReferenceKindOf(const LunarEclipse& e) {
  constexpr const char* kNames[] = {"penumbral", "partial", "total"};
  return kNames[static_cast<int>(e.kind)];
}

TEST(EclipsesReferenceTest, EclipsesOfEachYearAreTheReferencesWithinTheGoals) {
  const auto years = RowsByYear(ECLIPSES_REFERENCE);
  const auto pyephem = RowsByYear(ECLIPSES_PYEPHEM_REFERENCE);
  ASSERT_GE(years.size(), 40u);
  ASSERT_EQ(pyephem.size(), years.size());
  Errors greatest[2][2];      // [solar][before 1700]
  Errors greatestPyEphem[2];  // [solar]
  Errors contactsTheirRule, contactsDanjon, points;
  int hybrids = 0, nonCentral = 0, polarPartials = 0, withoutTotalLunar = 0, fourOrFive = 0;
  for (const auto& [year, expected] : years) {
    const Instant from = StartOf(year);
    const Instant to = StartOf(year + 1);
    const std::vector<Eclipse> ours = ephemeris::precise::FindEclipses(from, to).value();
    const std::vector<Eclipse> theirRule =
        ephemeris::precise::FindEclipses(from, to, kReferenceRule).value();
    ASSERT_EQ(ours.size(), expected.size()) << year;
    ASSERT_EQ(theirRule.size(), expected.size()) << year;
    ASSERT_EQ(pyephem.at(year).size(), expected.size()) << year;
    const bool early = year < kDriftEra;
    bool totalLunar = false;
    if (ours.size() <= 5) ++fourOrFive;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      const std::vector<std::string>& row = expected[i];
      ASSERT_EQ(row.size(), 12u) << year;
      const std::string where = std::to_string(year) + " #" + std::to_string(i);
      const bool solarRow = row[1] == "solar";
      const double apart = SecondsApart(GreatestOf(ours[i]), row[3]);
      EXPECT_LE(apart, early ? kGreatestGoalBefore1700 : kGreatestGoal) << where;
      greatest[solarRow][early].Add(apart);
      const std::vector<std::string>& second = pyephem.at(year)[i];
      ASSERT_EQ(second[1], row[1]) << where;
      const double apartPyEphem = SecondsApart(GreatestOf(ours[i]), second[2]);
      EXPECT_LE(apartPyEphem, kPyEphemGreatestGoal) << where;
      greatestPyEphem[solarRow].Add(apartPyEphem);
      if (const auto* lunar = std::get_if<LunarEclipse>(&ours[i])) {
        ASSERT_EQ(row[1], "lunar") << where;
        totalLunar = totalLunar || lunar->kind == LunarEclipseKind::Total;
        const LunarEclipse& same = std::get<LunarEclipse>(theirRule[i]);
        EXPECT_EQ(ReferenceKindOf(same), row[2]) << where;
        EXPECT_EQ(ReferenceKindOf(*lunar), row[2]) << where;
        for (std::size_t c = 0; c < ephemeris::precise::kLunarContactCount; ++c) {
          const std::string& theirs = row[4 + c];
          ASSERT_EQ(same.contacts[c].has_value(), !theirs.empty()) << where << " contact " << c;
          if (theirs.empty()) continue;
          const double seconds = SecondsApart(*same.contacts[c], theirs);
          EXPECT_LE(seconds, kContactGoal) << where << " contact " << c;
          contactsTheirRule.Add(seconds);
          if (lunar->contacts[c]) contactsDanjon.Add(SecondsApart(*lunar->contacts[c], theirs));
        }
      } else {
        const SolarEclipse& solar = std::get<SolarEclipse>(ours[i]);
        ASSERT_EQ(row[1], "solar") << where;
        std::vector<std::string> kinds = ReferenceKindsOf(solar);
        const bool grazing = std::fabs(std::fabs(solar.gamma) - 1) < kGrazing;
        if (grazing)
          kinds.push_back(
              ReferenceKindsOf(SolarEclipse{solar.kind, solar.greatest, !solar.central})[0]);
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), row[2]), kinds.end())
            << where << " " << row[2];
        hybrids += solar.kind == SolarEclipseKind::Hybrid;
        nonCentral += !solar.central && solar.kind != SolarEclipseKind::Partial;
        polarPartials += solar.kind == SolarEclipseKind::Partial && std::fabs(solar.latitude) > 60;
        if (!grazing) {
          EXPECT_EQ(!row[10].empty(), solar.central) << where;
        }
        if (!solar.central || row[10].empty()) continue;
        const double degrees =
            DegreesApart(solar.latitude, solar.longitude, std::stod(row[10]), std::stod(row[11]));
        EXPECT_LE(degrees, kPointGoal) << where;
        points.Add(degrees);
      }
    }
    withoutTotalLunar += !totalLunar;
  }
  // The years hold what the checks ask for.
  EXPECT_GT(hybrids, 0);
  EXPECT_GT(polarPartials, 0);
  EXPECT_GT(withoutTotalLunar, 0);
  EXPECT_GT(fourOrFive, 0);
  FigureTable table("eclipses", {"figure", "eclipses or contacts", "maximum / mean"});
  AddRow(table, "greatest eclipse, lunar, 1700–2200", "s", greatest[0][0]);
  AddRow(table, "greatest eclipse, lunar, 1600–1699", "s", greatest[0][1]);
  AddRow(table, "greatest eclipse, solar, 1700–2200", "s", greatest[1][0]);
  AddRow(table, "greatest eclipse, solar, 1600–1699", "s", greatest[1][1]);
  AddRow(table, "greatest eclipse against PyEphem, lunar, 1600–2200", "s", greatestPyEphem[0]);
  AddRow(table, "greatest eclipse against PyEphem, solar, 1600–2200", "s", greatestPyEphem[1]);
  AddRow(table, "lunar contacts, with astronomy-engine's 88 km atmosphere", "s", contactsTheirRule);
  AddRow(table, "lunar contacts, Danjon's rule against its 88 km atmosphere", "s", contactsDanjon);
  AddRow(table, "point of a central solar eclipse", "°", points);
  table.Publish();
  std::printf("hybrid %d, not central %d, polar partial %d\n", hybrids, nonCentral, polarPartials);
}

std::string LocalKindOf(const ephemeris::precise::SolarEclipseSight& sight) {
  constexpr const char* kNames[] = {"partial", "annular", "total", "total"};
  return kNames[static_cast<int>(sight.kind)];
}

// The reference leaves out a local eclipse whose outer contacts both come
// with the Sun's centre under the horizon.
TEST(EclipsesReferenceTest, SolarEclipsesSeenFromPlacesAreTheReferencesWithinTheGoals) {
  // The Sun's centre this far (degrees, with the reference's refraction)
  // above or below the horizon leaves no doubt whether its upper limb is up.
  constexpr double kSurelyUp = 0.5;
  constexpr double kSurelyDown = -1.0;
  std::map<std::pair<int, std::pair<double, double>>, int> listed;  // per year and place
  Errors greatest, contacts;
  int kinds[3] = {};
  const auto rows = RowsByYear(LOCAL_SOLAR_ECLIPSES_REFERENCE);
  ASSERT_GE(rows.size(), 30u);
  for (const auto& [year, expected] : rows) {
    const std::vector<Eclipse> eclipses =
        ephemeris::precise::FindEclipses(StartOf(year), StartOf(year + 1)).value();
    for (const std::vector<std::string>& row : expected) {
      ASSERT_EQ(row.size(), 14u);
      const ephemeris::precise::GroundPlace place{std::stod(row[1]), std::stod(row[2])};
      const std::string where = std::to_string(year) + " " + row[1] + " " + row[2];
      ++listed[{year, {place.latitude, place.longitude}}];
      const SolarEclipse* eclipse = nullptr;
      for (const Eclipse& e : eclipses) {
        const auto* solar = std::get_if<SolarEclipse>(&e);
        if (solar && SecondsApart(solar->greatest, row[8]) < kSecondsPerDay / 2) eclipse = solar;
      }
      ASSERT_NE(eclipse, nullptr) << where;
      const ephemeris::precise::SolarEclipseSight sight =
          ephemeris::precise::SeeSolarEclipse(place, *eclipse).value();
      ASSERT_TRUE(sight.eclipsed) << where;
      EXPECT_EQ(LocalKindOf(sight), row[3]) << where;
      ++kinds[static_cast<int>(sight.kind) > 2 ? 2 : static_cast<int>(sight.kind)];
      const double apart = SecondsApart(*sight.greatest, row[8]);
      // A place's greatest eclipse, the discs' nearest approach, is held to
      // the contacts' goal: as flat a minimum as the global one, and seen
      // through the reference's drift before 1700 with the place's motion.
      EXPECT_LE(apart, kContactGoal) << where;
      greatest.Add(apart);
      const auto expectUp = [&](bool up, const std::string& altitude) {
        const double degrees = std::stod(altitude);
        if (degrees > kSurelyUp) {
          EXPECT_TRUE(up) << where << " " << degrees;
        }
        if (degrees < kSurelyDown) {
          EXPECT_FALSE(up) << where << " " << degrees;
        }
      };
      expectUp(sight.sunUpAtGreatest, row[9]);
      constexpr int kColumns[] = {4, 6, 10, 12};  // C1 to C4
      for (std::size_t c = 0; c < ephemeris::precise::kSolarContactCount; ++c) {
        const std::string& theirs = row[kColumns[c]];
        ASSERT_EQ(sight.contacts[c].has_value(), !theirs.empty()) << where << " C" << c + 1;
        if (theirs.empty()) continue;
        const double seconds = SecondsApart(*sight.contacts[c], theirs);
        EXPECT_LE(seconds, kContactGoal) << where << " C" << c + 1;
        contacts.Add(seconds);
        expectUp(*sight.sunUpAtContacts[c], row[kColumns[c] + 1]);
      }
    }
  }
  // Every eclipse seen with the Sun up from beginning to end is listed.
  int seenWhole = 0;
  for (const auto& [key, count] : listed) {
    const auto& [year, place] = key;
    int ours = 0;
    const std::vector<Eclipse> eclipses =
        ephemeris::precise::FindEclipses(StartOf(year), StartOf(year + 1)).value();
    for (const Eclipse& e : eclipses) {
      const auto* solar = std::get_if<SolarEclipse>(&e);
      if (!solar) continue;
      const ephemeris::precise::SolarEclipseSight sight =
          ephemeris::precise::SeeSolarEclipse({place.first, place.second}, *solar).value();
      const bool whole = sight.eclipsed && sight.sunUpAtContacts.front().value_or(false) &&
                         sight.sunUpAtContacts.back().value_or(false);
      ours += whole;
      seenWhole += whole;
    }
    EXPECT_LE(ours, count) << year << " " << place.first << " " << place.second;
  }
  EXPECT_GT(seenWhole, 20);
  EXPECT_GT(kinds[1] + kinds[2], 0);  // annular or total somewhere
  FigureTable table("local-solar-eclipses", {"figure", "instants", "maximum / mean"});
  AddRow(table, "a place's greatest eclipse", "s", greatest);
  AddRow(table, "a place's contacts C1 to C4", "s", contacts);
  table.Publish();
}

TEST(EclipsesReferenceTest, ApsidesOfEachYearAreTheReferencesWithinTheGoals) {
  const auto years = RowsByYear(APSIDES_REFERENCE);
  ASSERT_GE(years.size(), 40u);
  Errors times, distances;
  for (const auto& [year, expected] : years) {
    const std::vector<Apsis> ours =
        ephemeris::precise::FindApsides(StartOf(year), StartOf(year + 1)).value();
    ASSERT_EQ(ours.size(), expected.size()) << year;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      const std::vector<std::string>& row = expected[i];
      ASSERT_EQ(row.size(), 4u);
      const std::string where = std::to_string(year) + " #" + std::to_string(i);
      EXPECT_EQ(ours[i].kind == ApsisKind::Perigee ? "perigee" : "apogee", row[1]) << where;
      const double seconds = SecondsApart(ours[i].instant, row[2]);
      const double km = std::fabs(ours[i].distanceKm - std::stod(row[3]));
      EXPECT_LE(seconds, kApsisTimeGoal) << where;
      EXPECT_LE(km, kApsisDistanceGoal) << where;
      times.Add(seconds / 60);
      distances.Add(km);
    }
  }
  FigureTable table("apsides", {"figure", "apsides", "maximum / mean"});
  AddRow(table, "perigee and apogee, time", "min", times);
  AddRow(table, "perigee and apogee, distance", "km", distances);
  table.Publish();
}

}  // namespace
