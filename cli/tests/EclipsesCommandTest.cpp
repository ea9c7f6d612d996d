// quelin --eclipses and --apsides as a person and a script see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunQuelin.h"

namespace {

using quelin_test::Lines;
using quelin_test::Outcome;
using quelin_test::RunQuelin;
using quelin_test::Succeeded;

// The cells of a CSV row; an empty last cell is kept.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::istringstream in(row);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  if (!row.empty() && row.back() == ',') cells.emplace_back();
  return cells;
}

constexpr const char* kEclipseHeader =
    "eclipse,kind,greatest,penumbral_magnitude,umbral_magnitude,p1,u1,u2,u3,u4,p4,latitude,"
    "longitude,magnitude,obscuration,gamma";
constexpr const char* kLocalHeader =
    ",visible,local_kind,local_magnitude,local_obscuration,c1,c2,greatest_local,c3,c4,duration_s,"
    "sun_altitude,sun_azimuth";
constexpr std::size_t kEclipseCells = 16;
constexpr std::size_t kLocalCells = 12;

// A row's cell in the column of that name.
std::string CellNamed(const std::vector<std::string>& rows, std::size_t row,
                      const std::string& name) {
  const std::vector<std::string> header = Cells(rows.at(0));
  const auto column = std::find(header.begin(), header.end(), name);
  EXPECT_NE(column, header.end()) << name;
  if (column == header.end()) return {};
  return Cells(rows.at(row)).at(static_cast<std::size_t>(column - header.begin()));
}

TEST(EclipsesCommandTest, AYearsEclipsesAreBlocksForAPerson) {
  const std::vector<std::string> lines = Succeeded({"--eclipses", "2025"});
  const std::vector<std::string> first(lines.begin(), lines.begin() + 13);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "Total lunar eclipse, greatest 2025-03-14 06:59 UT",
                       "  penumbral magnitude 2.260, umbral magnitude 1.179",
                       "  P1        2025-03-14 03:57 UT  the Moon enters the penumbra",
                       "  U1        2025-03-14 05:10 UT  the partial eclipse begins",
                       "  U2        2025-03-14 06:26 UT  the total eclipse begins",
                       "  greatest  2025-03-14 06:59 UT",
                       "  U3        2025-03-14 07:31 UT  the total eclipse ends",
                       "  U4        2025-03-14 08:48 UT  the partial eclipse ends",
                       "  P4        2025-03-14 10:00 UT  the Moon leaves the penumbra",
                       "",
                       "Partial solar eclipse, greatest 2025-03-29 10:47 UT",
                       "  magnitude 0.938 at 61.25 N, 77.19 W, with the Sun on the horizon",
                       "",
                   }));
  const std::vector<std::string> hybrid = Succeeded({"--eclipses", "2023"});
  ASSERT_GE(hybrid.size(), 2u);
  EXPECT_EQ(hybrid[0],
            "Hybrid solar eclipse (total along part of its path, annular along the rest), "
            "greatest 2023-04-20 04:17 UT");
  EXPECT_EQ(hybrid[1], "  magnitude 1.013 at 9.59 S, 125.79 E");
}

TEST(EclipsesCommandTest, CsvRowsHaveEveryCellOfTheHeader) {
  const std::vector<std::string> rows = Succeeded({"--csv", "--eclipses", "2018"});
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], kEclipseHeader);
  EXPECT_EQ(rows[1].substr(0, 44), "lunar,total,2018-01-31T13:29:49Z,2.2946,1.31");
  EXPECT_EQ(rows[5].substr(0, 32), "solar,partial,2018-08-11T09:46:1");
  const std::regex time("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> cells = Cells(rows[i]);
    ASSERT_EQ(cells.size(), kEclipseCells) << rows[i];
    EXPECT_TRUE(std::regex_match(cells[2], time)) << rows[i];
    const bool lunar = cells[0] == "lunar";
    for (std::size_t c = 3; c < kEclipseCells; ++c) {
      // A total lunar eclipse has every contact; a solar one only its point
      // and its figures.
      EXPECT_EQ(cells[c].empty(), lunar ? c >= 11 : c < 11) << rows[i] << " cell " << c;
    }
  }
  // The magnitude as the catalogue gives it, the obscuration and gamma.
  EXPECT_EQ(rows[5].substr(rows[5].size() - 21), ",0.7367,0.6795,1.1476");
  // The eclipse of 2043 April 9 misses the Earth with its axis; its umbra
  // grazes the ground. The fraction of the Sun's diameter covered there,
  // not the ratio of the discs (1.041).
  const std::vector<std::string> grazing = Succeeded({"--csv", "--eclipses", "2043"});
  ASSERT_GE(grazing.size(), 3u);
  EXPECT_EQ(CellNamed(grazing, 2, "kind"), "total");
  EXPECT_EQ(CellNamed(grazing, 2, "magnitude"), "1.0095");  // the canon's
  EXPECT_EQ(CellNamed(grazing, 2, "obscuration"), "1.0000");
}

// The total lunar eclipse of 2025 March 14 set at Paris during its total
// phase; that of September 7 rose there in it.
TEST(EclipsesCommandTest, AtAPlaceSaysWhetherTheMoonIsUpAtEachContact) {
  const std::vector<std::string> lines =
      Succeeded({"--tz", "Europe/Paris", "--at", "48.85", "2.35", "--eclipses", "2025"});
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[2], "  P1        2025-03-14 04:57 CET  Moon up    the Moon enters the penumbra");
  EXPECT_EQ(lines[5], "  greatest  2025-03-14 07:59 CET  Moon down");
  EXPECT_EQ(lines[9], "  from 48.85 N, 2.35 E: the Moon is up at p1 u1");

  const std::vector<std::string> rows =
      Succeeded({"--csv", "--at", "48.85", "2.35", "--eclipses", "2025"});
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], std::string(kEclipseHeader) + kLocalHeader);
  for (const std::string& row : rows) EXPECT_EQ(Cells(row).size(), kEclipseCells + kLocalCells);
  EXPECT_EQ(CellNamed(rows, 1, "visible"), "p1 u1");
  EXPECT_EQ(CellNamed(rows, 3, "visible"), "u3 u4 p4");
  EXPECT_EQ(CellNamed(rows, 2, "visible"), "c1 greatest c4");  // Paris saw the partial one of March
  EXPECT_EQ(CellNamed(rows, 1, "local_kind"), "");  // a lunar eclipse has no local figures
  EXPECT_EQ(CellNamed(rows, 2, "local_kind"), "partial");
  EXPECT_EQ(CellNamed(rows, 2, "c2"), "");
  EXPECT_EQ(CellNamed(rows, 2, "duration_s"), "");
  // Seen from India, all of the September one.
  const std::vector<std::string> opposite =
      Succeeded({"--csv", "--at", "28.61", "77.21", "--eclipses", "2025"});
  EXPECT_EQ(CellNamed(opposite, 3, "visible"), "p1 u1 u2 greatest u3 u4 p4");
}

// The total eclipse of 2024 April 8 at Dallas: totality from 13:40:43 to
// 13:44:35 local time, 3 min 52 s, by NASA's local circumstances with the
// Delta T of the day, 69 s. The expressions foresaw 74 s: the Earth has
// turned 5 s further under the same shadow, which brings the contacts 5 s
// sooner and Dallas 1.3 km nearer the southern limit, 2 s of totality.
// Madrid saw the one of 2026 August 12 begin and the Sun set before it
// ended, all but a sliver of the Sun covered.
TEST(EclipsesCommandTest, AtAPlaceASolarEclipseIsSeenWithItsOwnContacts) {
  const std::vector<std::string> dallas =
      Succeeded({"--tz", "America/Chicago", "--at", "32.78", "-96.80", "--eclipses", "2024"});
  const std::vector<std::string> expected = {
      "Total solar eclipse, greatest 2024-04-08 13:17 CDT",
      "  magnitude 1.057 at 25.29 N, 104.13 W",
      "  from 32.78 N, 96.80 W: a total eclipse of magnitude 1.014, total for 3 min 49 s",
      "  C1        2024-04-08 12:23 CDT     Sun up     the partial eclipse begins",
      "  C2        2024-04-08 13:40:38 CDT  Sun up     the total eclipse begins",
      "  greatest  2024-04-08 13:43 CDT     Sun up     the Sun at altitude 64.6, azimuth 187.9 "
      "degrees",
      "  C3        2024-04-08 13:44:26 CDT  Sun up     the total eclipse ends",
      "  C4        2024-04-08 15:03 CDT     Sun up     the partial eclipse ends",
  };
  const auto start = std::find(dallas.begin(), dallas.end(), expected.front());
  ASSERT_NE(start, dallas.end());
  ASSERT_GE(dallas.end() - start, static_cast<long>(expected.size()));
  EXPECT_EQ(std::vector<std::string>(start, start + expected.size()), expected);

  const std::vector<std::string> rows = Succeeded(
      {"--csv", "--tz", "America/Chicago", "--at", "32.78", "-96.80", "--eclipses", "2024"});
  ASSERT_EQ(rows.size(), 5u);
  const std::string local = rows[2].substr(rows[2].find(",c1 c2 greatest c3 c4,"));
  EXPECT_EQ(local,
            ",c1 c2 greatest c3 c4,total,1.0144,1.0000,2024-04-08T12:23:13-05:00,"
            "2024-04-08T13:40:38-05:00,2024-04-08T13:42:32-05:00,2024-04-08T13:44:26-05:00,"
            "2024-04-08T15:02:34-05:00,228.8,64.63,187.94");

  const std::vector<std::string> madrid =
      Succeeded({"--csv", "--at", "40.42", "-3.70", "--eclipses", "2026"});
  ASSERT_EQ(madrid.size(), 5u);
  EXPECT_EQ(CellNamed(madrid, 1, "visible"), "");  // February's passes by
  EXPECT_EQ(CellNamed(madrid, 1, "local_kind"), "");
  EXPECT_EQ(CellNamed(madrid, 3, "visible"), "c1 greatest");
  const std::vector<std::string> lines =
      Succeeded({"--at", "40.42", "-3.70", "--eclipses", "2026"});
  EXPECT_EQ(lines.at(2), "  from 40.42 N, 3.70 W: no eclipse, the Moon's shadow passes by");
  // 0.9996 of the Sun's area: short of all of it at every number shown.
  EXPECT_EQ(CellNamed(madrid, 3, "local_obscuration"), "0.9996");
  const auto sliver = std::find(lines.begin(), lines.end(),
                                "  from 40.42 N, 3.70 W: a partial eclipse of magnitude 0.999 "
                                "(obscuration 0.999)");
  EXPECT_NE(sliver, lines.end());
}

// An annular eclipse near its point of greatest eclipse, and the same place
// 3000 m up: the height is said, and the contacts move by seconds.
TEST(EclipsesCommandTest, AnAnnularEclipseAndTheHeightOfThePlace) {
  const std::vector<std::string> lines =
      Succeeded({"--at", "-21.9", "-114.4", "--eclipses", "2024"});
  const auto start =
      std::find(lines.begin(), lines.end(), "Annular solar eclipse, greatest 2024-10-02 18:45 UT");
  ASSERT_GE(lines.end() - start, 8);
  EXPECT_EQ(start[2],
            "  from 21.90 S, 114.40 W: an annular eclipse of magnitude 0.963 (obscuration 0.870), "
            "annular for 7 min 23 s");
  EXPECT_EQ(start[4], "  C2        2024-10-02 18:41:20 UT  Sun up     the annular eclipse begins");

  const std::vector<std::string> low =
      Succeeded({"--csv", "--at", "32.78", "-96.80", "--eclipses", "2024"});
  const std::vector<std::string> high =
      Succeeded({"--csv", "--at", "32.78", "-96.80", "--height", "3000", "--eclipses", "2024"});
  ASSERT_EQ(low.size(), high.size());
  EXPECT_NE(CellNamed(low, 2, "c2"), CellNamed(high, 2, "c2"));
  const std::vector<std::string> said =
      Succeeded({"--at", "32.78", "-96.80", "--height=3000", "--eclipses", "2024"});
  EXPECT_NE(std::find_if(said.begin(), said.end(),
                         [](const std::string& line) {
                           return line.starts_with("  from 32.78 N, 96.80 W, 3000 m: a total");
                         }),
            said.end());
}

// The partial eclipse of 2009 December 31, 19:23 UT, is one of 2010 in
// New Zealand.
TEST(EclipsesCommandTest, AnEclipseBelongsToTheCivilYearOfItsGreatestInstant) {
  const auto greatestOf = [](const std::vector<std::string>& rows) {
    std::vector<std::string> times;
    for (std::size_t i = 1; i < rows.size(); ++i) times.push_back(Cells(rows[i])[2]);
    return times;
  };
  const std::vector<std::string> ut = greatestOf(Succeeded({"--csv", "--eclipses", "2009"}));
  ASSERT_FALSE(ut.empty());
  EXPECT_TRUE(ut.back().starts_with("2009-12-31T19:2")) << ut.back();
  const std::vector<std::string> auckland =
      greatestOf(Succeeded({"--csv", "--tz", "Pacific/Auckland", "--eclipses", "2010"}));
  ASSERT_FALSE(auckland.empty());
  EXPECT_TRUE(auckland.front().starts_with("2010-01-01T08:2")) << auckland.front();
  EXPECT_TRUE(auckland.front().ends_with("+13:00")) << auckland.front();
}

TEST(EclipsesCommandTest, AnApsisBelongsToTheYearOfItsTimeInTheZoneInEveryForm) {
  // The apogee of 2028-01-01T03:52:22Z is on New Year's Eve in New York:
  // 2027's there, in the list, the CSV and the calendar file, never 2028's.
  const struct {
    std::vector<std::string> form;
    std::string apogee;
  } forms[] = {
      {{"--apsides"}, "apogee   2027-12-31 22:52 EST  405631 km"},
      {{"--csv", "--apsides"}, "apogee,2027-12-31T22:52:22-05:00,405630.9,"},
      {{"--ics", "--apsides"}, "DTSTART:20280101T035200Z"},
  };
  for (const auto& f : forms) {
    for (const char* year : {"2027", "2028"}) {
      std::vector<std::string> arguments{"--tz", "America/New_York"};
      arguments.insert(arguments.end(), f.form.begin(), f.form.end());
      arguments.push_back(year);
      const Outcome run = RunQuelin(arguments);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out.find(f.apogee) != std::string::npos, std::string(year) == "2027")
          << f.apogee << " in " << year;
    }
  }
}

TEST(EclipsesCommandTest, ApsidesForAPersonAndInCsv) {
  const std::vector<std::string> lines = Succeeded({"--apsides", "2024"});
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[0], "apogee   2024-01-01 15:28 UT  404912 km");
  EXPECT_EQ(lines[1], "perigee  2024-01-13 10:37 UT  362267 km");
  EXPECT_EQ(lines[19],
            "perigee  2024-09-18 13:25 UT  357286 km  full moon 2024-09-18 02:34 UT, 357486 km");

  const std::vector<std::string> rows =
      Succeeded({"--csv", "--tz", "Asia/Tokyo", "--apsides", "2024"});
  ASSERT_GE(rows.size(), 27u);
  EXPECT_EQ(rows[0], "apsis,time,distance_km,full_moon");
  const std::regex row(
      "(perigee|apogee),2024-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\+09:00,\\d{6}\\.\\d,"
      "(2024-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\+09:00)?");
  int fullMoons = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_TRUE(std::regex_match(rows[i], row)) << rows[i];
    if (!rows[i].ends_with(",")) ++fullMoons;
  }
  EXPECT_EQ(fullMoons, 2);
}

TEST(EclipsesCommandTest, BadInputIsRefusedAndNamed) {
  const std::string latitude =
      "the latitude must be a number from -90 to 90 (degrees, north positive), not ";
  struct Case {
    std::vector<std::string> arguments;
    std::string messages;
  };
  const Case cases[] = {
      {{"--eclipses", "1599"}, "the year must be between 1600 and 2200, not \"1599\"\n"},
      {{"--apsides", "2201"}, "the year must be between 1600 and 2200, not \"2201\"\n"},
      {{"--eclipses", "20x4"}, "the year must be a whole number, not \"20x4\"\n"},
      {{"--apsides", "2024.5"}, "the year must be a whole number, not \"2024.5\"\n"},
      {{"--at", "95", "0", "--tz", "Mars/Olympus", "--eclipses", "1500"},
       latitude + "\"95\"\nthe year must be between 1600 and 2200, not \"1500\"\n"
                  "unknown time zone \"Mars/Olympus\": give an IANA name such as Europe/Paris "
                  "or America/New_York\n"},
      {{"--at", "0", "0", "--height", "9001", "--eclipses", "2024"},
       "the height must be a number from -500 to 9000 (metres above sea level), not \"9001\"\n"},
      {{"--height", "high", "--at", "0", "0", "--eclipses", "2024"},
       "the height must be a number from -500 to 9000 (metres above sea level), not \"high\"\n"},
  };
  for (const Case& c : cases) quelin_test::ExpectRefused(c.arguments, c.messages);

  // Forms that do not exist: the usage line and 2.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--eclipses"},
        {"--apsides", "2024", "2025"},
        {"--at", "1", "2", "--apsides", "2024"},
        {"--eclipses", "--apsides", "2024"},
        {"--precise", "--eclipses", "2024"},
        {"--height", "100", "--eclipses", "2024"},
        {"--at", "1", "2", "--height", "9", "2024", "1", "1", "1"},
        {"--month", "--apsides", "2024"}}) {
    const Outcome run = RunQuelin(arguments);
    EXPECT_EQ(run.status, 2) << arguments.back();
    EXPECT_TRUE(run.err.starts_with("usage: quelin")) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
