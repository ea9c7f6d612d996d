// What the solar eclipse tests share: an eclipse found by its date, the
// catalogue's figures of a few, and places moved over the ground.
#pragma once

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Eclipses.h"
#include "Instants.h"
#include "PreciseEphemeris.h"
#include "ReferenceRows.h"

namespace ephemeris::precise::testing {

// The solar eclipse whose greatest instant falls on a day of UT.
inline SolarEclipse SolarEclipseOf(int year, int month, int day) {
  const double midnight = ComputeTrueJulianDay(year, month, day);
  const std::vector<Eclipse> eclipses = FindEclipses(Ut(midnight), Ut(midnight + 1)).value();
  for (const Eclipse& eclipse : eclipses) {
    if (const auto* solar = std::get_if<SolarEclipse>(&eclipse)) return *solar;
  }
  ADD_FAILURE() << "no solar eclipse on " << year << "-" << month << "-" << day;
  return SolarEclipse{.greatest = Ut(midnight)};
}

// A row of data/solar-eclipses-catalogue.csv.
struct CatalogueEclipse {
  std::string date;  // YYYY-MM-DD
  std::string kind;
  double magnitude;
  double gamma;
  std::optional<double> widthKm;
  std::optional<double> durationSeconds;
  double sunAltitude;      // degrees
  std::string greatestTd;  // HH:MM:SS on the date, or empty

  SolarEclipse Eclipse() const {
    return SolarEclipseOf(std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)),
                          std::stoi(date.substr(8, 2)));
  }

  // The catalogue's instant of greatest eclipse, a Julian day of TD.
  std::optional<double> GreatestTdJulianDay() const {
    if (greatestTd.empty()) return std::nullopt;
    const double midnight = ComputeTrueJulianDay(
        std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2)));
    const int seconds = std::stoi(greatestTd.substr(0, 2)) * 3600 +
                        std::stoi(greatestTd.substr(3, 2)) * 60 +
                        std::stoi(greatestTd.substr(6, 2));
    return midnight + seconds / 86400.0;
  }
};

// The catalogue's row of the eclipse on a date.
inline const CatalogueEclipse* CatalogueRowOf(const std::vector<CatalogueEclipse>& rows,
                                              const std::string& date) {
  for (const CatalogueEclipse& row : rows) {
    if (row.date == date) return &row;
  }
  return nullptr;
}

inline std::vector<CatalogueEclipse> CatalogueEclipses() {
  std::vector<CatalogueEclipse> rows;
  for (const std::string& row : reference::RowsOf(SOLAR_ECLIPSES_CATALOGUE)) {
    const std::vector<std::string> f = reference::FieldsOf(row);
    EXPECT_EQ(f.size(), 8u) << row;
    if (f.size() != 8) continue;
    const auto optional = [](const std::string& text) {
      return text.empty() ? std::nullopt : std::optional<double>(std::stod(text));
    };
    rows.push_back({f[0], f[1], std::stod(f[2]), std::stod(f[3]), optional(f[4]), optional(f[5]),
                    std::stod(f[6]), f[7]});
  }
  return rows;
}

// Places on the ellipsoid as points of space, metres.
struct Point {
  double p[3];
};
inline Point PointOf(const GroundPlace& place) {
  Point point{};
  eraGd2gc(ERFA_WGS84, place.longitude * ERFA_DD2R, place.latitude * ERFA_DD2R, 0, point.p);
  return point;
}
inline GroundPlace PlaceOf(Point point) {
  double longitude = 0, latitude = 0, height = 0;
  eraGc2gd(ERFA_WGS84, point.p, &longitude, &latitude, &height);
  return {latitude * ERFA_DR2D, longitude * ERFA_DR2D};
}
inline double KmApart(const GroundPlace& a, const GroundPlace& b) {
  Point pa = PointOf(a);
  Point pb = PointOf(b);
  double d[3];
  eraPmp(pa.p, pb.p, d);
  return eraPm(d) / 1000;
}

// The place km from `from` on the way to `towards` (beyond it when km is
// larger, back from it when below zero), on the ground.
inline GroundPlace Moved(const GroundPlace& from, const GroundPlace& towards, double km) {
  Point a = PointOf(from);
  Point b = PointOf(towards);
  double d[3];
  eraPmp(b.p, a.p, d);
  double unit[3];
  double length = 0;
  eraPn(d, &length, unit);
  Point moved{};
  for (int i = 0; i < 3; ++i) moved.p[i] = a.p[i] + unit[i] * km * 1000;
  return PlaceOf(moved);
}

}  // namespace ephemeris::precise::testing
