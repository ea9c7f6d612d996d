// quelin --phases and --rise-set as a person and a script see them.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "RunQuelin.h"

namespace {

using quelin_test::Lines;
using quelin_test::Outcome;
using quelin_test::RunQuelin;

// The run succeeded, said nothing on stderr, and printed these lines.
std::vector<std::string> Succeeded(const std::vector<std::string>& arguments) {
  const Outcome run = RunQuelin(arguments);
  EXPECT_EQ(run.status, 0) << arguments.back();
  EXPECT_EQ(run.err, "") << arguments.back();
  return Lines(run.out);
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line) return true;
  }
  return false;
}

TEST(MoonEventsCommandTest, PhasesOfAYearForAPersonAndInCsv) {
  const std::vector<std::string> lines = Succeeded({"--phases", "2024"});
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines.front(), "last quarter   2024-01-04 03:30 UT");
  EXPECT_EQ(lines[1], "new moon       2024-01-11 11:57 UT");
  EXPECT_EQ(lines[2], "first quarter  2024-01-18 03:52 UT");
  EXPECT_EQ(lines[3], "full moon      2024-01-25 17:53 UT");

  const std::vector<std::string> rows = Succeeded({"--csv", "--phases", "2024"});
  ASSERT_EQ(rows.size(), 51u);
  EXPECT_EQ(rows[0], "phase,time");
  EXPECT_EQ(rows[2], "new,2024-01-11T11:57:24Z");
  const std::regex row(
      "(new|first_quarter|full|last_quarter),2024-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ");
  const char* const order[] = {"last_quarter", "new", "first_quarter", "full"};
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_TRUE(std::regex_match(rows[i], row)) << rows[i];
    EXPECT_TRUE(rows[i].starts_with(std::string(order[(i - 1) % 4]) + ',')) << rows[i];
  }
}

TEST(MoonEventsCommandTest, PhasesInAZoneCarryItsOffsetAndItsSummerTime) {
  EXPECT_EQ(Succeeded({"--csv", "--tz", "Europe/Paris", "--phases", "2024"}).at(2),
            "new,2024-01-11T12:57:24+01:00");
  const std::vector<std::string> lines = Succeeded({"--tz=Europe/Paris", "--phases", "2024"});
  EXPECT_TRUE(Contains(lines, "new moon       2024-01-11 12:57 CET"));
  EXPECT_TRUE(Contains(lines, "full moon      2024-07-21 12:17 CEST"));
}

TEST(MoonEventsCommandTest, APhaseNearMidnightOfNewYearBelongsToItsCivilYear) {
  // 1969 December 31, 22:52 UT is 1970 January 1, 0:52 in Athens.
  EXPECT_EQ(Succeeded({"--phases", "1969"}).back(), "last quarter   1969-12-31 22:52 UT");
  EXPECT_EQ(Succeeded({"--tz", "Europe/Athens", "--phases", "1970"}).front(),
            "last quarter   1970-01-01 00:52 EET");
  EXPECT_EQ(Succeeded({"--tz", "Europe/Athens", "--phases", "1969"}).back(),
            "full moon      1969-12-23 19:34 EET");
  // 1805 January 1, 0:57 UT; in New York, on local mean time, still 1804.
  EXPECT_EQ(Succeeded({"--phases", "1805"}).front(), "new moon       1805-01-01 00:57 UT");
  EXPECT_EQ(Succeeded({"--csv", "--tz", "America/New_York", "--phases", "1804"}).back(),
            "new,1804-12-31T20:01:03-04:56:02");
}

TEST(MoonEventsCommandTest, RiseTransitAndSetOfADay) {
  EXPECT_EQ(
      Succeeded({"--rise-set", "48.85", "2.35", "2024", "1", "11"}),
      (std::vector<std::string>{"moonrise  08:17 UT", "transit   12:01 UT", "moonset   15:51 UT"}));
  EXPECT_EQ(Succeeded({"--csv", "--rise-set", "48.85", "2.35", "2024", "1", "11"}),
            (std::vector<std::string>{"event,time", "rise,2024-01-11T08:17:10Z",
                                      "transit,2024-01-11T12:01:53Z", "set,2024-01-11T15:51:59Z"}));
}

TEST(MoonEventsCommandTest, AMissingEventIsSaidPlainly) {
  struct Case {
    std::vector<std::string> place;  // LAT LON YEAR MONTH DAY
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{"48.85", "2.35", "2024", "3", "30"},
       {"transit   03:22 UT", "moonset   07:19 UT", "no moonrise on this day"}},
      {{"48.85", "2.35", "2024", "3", "15"},
       {"moonrise  08:11 UT", "transit   16:35 UT", "no moonset on this day"}},
      {{"48.85", "2.35", "2024", "3", "25"},
       {"moonset   05:51 UT", "moonrise  18:34 UT", "no transit on this day"}},
      // Svalbard: the polar day and night of the Moon.
      {{"78.22", "15.65", "1632", "11", "28"},
       {"the Moon stays up all day", "no transit on this day"}},
      {{"78.22", "15.65", "1648", "8", "2"},
       {"transit   22:42 UT (below the horizon)", "the Moon stays down all day"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"--rise-set"};
    arguments.insert(arguments.end(), c.place.begin(), c.place.end());
    EXPECT_EQ(Succeeded(arguments), c.lines) << c.place[0] << ' ' << c.place[4];
  }
}

TEST(MoonEventsCommandTest, ADayOfAClockChangeIsTheZonesCivilDay) {
  // 2024 March 31 in Paris has 23 hours, the offset changes within it.
  EXPECT_EQ(Succeeded({"--csv", "--tz", "Europe/Paris", "--rise-set", "48.85", "2.35", "2024", "3",
                       "31"}),
            (std::vector<std::string>{"event,time", "rise,2024-03-31T01:32:46+01:00",
                                      "transit,2024-03-31T06:16:21+02:00",
                                      "set,2024-03-31T09:55:44+02:00"}));
  // 2009 October 25 has 25 hours: the set at 23:12 CET falls in its last
  // hour, which a day of 24 hours from its midnight would miss.
  EXPECT_EQ(Succeeded({"--tz", "Europe/Paris", "--rise-set", "48.85", "2.35", "2009", "10", "25"}),
            (std::vector<std::string>{"moonrise  14:13 CET", "transit   18:38 CET",
                                      "moonset   23:12 CET"}));
  EXPECT_EQ(
      Succeeded({"--tz", "Europe/Paris", "--rise-set", "48.85", "2.35", "2009", "10", "26"}).back(),
      "no moonset on this day");
}

TEST(MoonEventsCommandTest, AMonthTableHasALinePerDayOfTheRealCalendar) {
  const std::vector<std::string> table =
      Succeeded({"--month", "--rise-set", "48.85", "2.35", "2024", "3"});
  ASSERT_EQ(table.size(), 2u + 31u);
  EXPECT_EQ(table[0], "Moonrise, transit and moonset at 48.85 N, 2.35 E in 2024-03, times in UT");
  EXPECT_EQ(table[1], "day  rise   transit  set");
  EXPECT_EQ(table[2], "  1  --     03:49    08:26");
  EXPECT_EQ(table[31], " 30  --     03:22    07:19");
  EXPECT_EQ(table[32], " 31  00:32  04:16    07:55");

  const std::vector<std::string> polar =
      Succeeded({"--month", "--rise-set", "78.22", "15.65", "1648", "8"});
  EXPECT_EQ(polar[0], "Moonrise, transit and moonset at 78.22 N, 15.65 E in 1648-08, times in UT");
  EXPECT_EQ(polar[2], "  1  --           (21:49)  --     down all day");
  EXPECT_EQ(polar[7], "  6  00:13 22:09  01:02    02:21");
  EXPECT_EQ(polar.back(), "(hh:mm): the transit comes with the Moon below the horizon");

  // February of a leap year and of a common one; CSV leaves a missing event empty.
  const std::vector<std::string> leap =
      Succeeded({"--csv", "--month", "--rise-set", "48.85", "2.35", "2024", "2"});
  ASSERT_EQ(leap.size(), 1u + 29u);
  EXPECT_EQ(leap[0], "day,rise,transit,set");
  EXPECT_TRUE(leap.back().starts_with("29,2024-02-29T")) << leap.back();
  EXPECT_EQ(Succeeded({"--csv", "--month", "--rise-set", "-33.9", "-70.6", "2023", "2"}).size(),
            1u + 28u);
  EXPECT_EQ(Succeeded({"--csv", "--month", "--rise-set", "48.85", "2.35", "2024", "3"}).at(1),
            "1,,2024-03-01T03:49:45Z,2024-03-01T08:26:28Z");
}

TEST(MoonEventsCommandTest, BadInputIsNamedWithItsRange) {
  struct Case {
    std::vector<std::string> arguments;
    std::string messages;
  };
  const std::string latitude =
      "the latitude must be a number from -90 to 90 (degrees, north positive), not ";
  const std::string longitude =
      "the longitude must be a number from -180 to 180 (degrees, east positive), not ";
  const Case cases[] = {
      {{"--rise-set", "90.5", "0", "2024", "1", "1"}, latitude + "\"90.5\"\n"},
      {{"--rise-set", "-91", "0", "2024", "1", "1"}, latitude + "\"-91\"\n"},
      {{"--rise-set", "0", "180.01", "2024", "1", "1"}, longitude + "\"180.01\"\n"},
      {{"--rise-set", "north", "2,35", "2024", "1", "1"},
       latitude + "\"north\"\n" + longitude + "\"2,35\"\n"},
      {{"--rise-set", "nan", "inf", "2024", "1", "1"},
       latitude + "\"nan\"\n" + longitude + "\"inf\"\n"},
      {{"--rise-set", "48.85 ", "2.35", "2024", "1", "1"}, latitude + "\"48.85 \"\n"},
      {{"--rise-set", "0", "0", "2051", "1", "1"}, "the year must be between 1600 and 2050\n"},
      {{"--phases", "1599"}, "the year must be between 1600 and 2050\n"},
      {{"--phases", "next"}, "the year must be between 1600 and 2050\n"},
      {{"--phases", "2024.5"}, "the year must be a whole number\n"},
      {{"--rise-set", "0", "0", "2024", "1", "1.5"}, "the day must be a whole number\n"},
      {{"--rise-set", "0", "0", "2024", "2", "30"}, "29 days max in Feb. if it is a leap yr.)\n"},
      {{"--rise-set", "0", "0", "2023", "2", "29"},
       "February 29 is not a day of 2023, which is no leap year\n"},
      {{"--rise-set", "0", "0", "2024", "4", "31"}, "this month doesnt have 31 days in it)\n"},
      {{"--month", "--rise-set", "0", "0", "2024", "13"}, "the month must be between 1 and 12\n"},
      {{"--tz", "Europe/Pariss", "--phases", "2024"},
       "unknown time zone \"Europe/Pariss\": give an IANA name such as Europe/Paris or "
       "America/New_York\n"},
      {{"--tz", "../../etc/passwd", "--phases", "2024"},
       "unknown time zone \"../../etc/passwd\": give an IANA name such as Europe/Paris or "
       "America/New_York\n"},
      {{"--tz", "Mars/Olympus", "--rise-set", "95", "0", "2024", "1", "1"},
       latitude + "\"95\"\nunknown time zone \"Mars/Olympus\": give an IANA name such as "
                  "Europe/Paris or America/New_York\n"},
      // Samoa went from 2011 December 29 to December 31.
      {{"--tz", "Pacific/Apia", "--rise-set", "-13.8", "-171.8", "2011", "12", "30"},
       "this day did not happen in Pacific/Apia: its clocks skipped it\n"},
  };
  for (const Case& c : cases) quelin_test::ExpectRefused(c.arguments, c.messages);
}

TEST(MoonEventsCommandTest, HelpSaysTheConventions) {
  const Outcome run = RunQuelin({"--help"});
  for (const char* part : {"--phases YEAR", "--rise-set LAT LON YEAR MONTH DAY",
                           "--month --rise-set LAT LON YEAR MONTH", "--tz ZONE", "upper limb",
                           "parallax", "34 minutes of arc", "sea level", "meridian", "phase,time",
                           "event,time", "day,rise,transit,set", "IANA"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
  }
}

}  // namespace
