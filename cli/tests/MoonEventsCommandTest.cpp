// quelin --phases and --rise-set as a person and a script see them.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RunQuelin.h"

namespace {

using quelin_test::Lines;
using quelin_test::Outcome;
using quelin_test::RunQuelin;
using quelin_test::Succeeded;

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
  EXPECT_EQ(lines[2], "first quarter  2024-01-18 03:53 UT");
  EXPECT_EQ(lines[3], "full moon      2024-01-25 17:54 UT");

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
            "full moon      1969-12-23 19:35 EET");
  // 1805 January 1, 0:57 UT; in New York, on local mean time (-4:56:02),
  // still 1804: written with the offset rounded to the minute and the clock
  // reading of that offset, the same instant.
  EXPECT_EQ(Succeeded({"--phases", "1805"}).front(), "new moon       1805-01-01 00:57 UT");
  EXPECT_EQ(Succeeded({"--csv", "--tz", "America/New_York", "--phases", "1804"}).back(),
            "new,1804-12-31T20:01:06-04:56");
}

TEST(MoonEventsCommandTest, RiseTransitAndSetOfADay) {
  EXPECT_EQ(
      Succeeded({"--rise-set", "48.85", "2.35", "2024", "1", "11"}),
      (std::vector<std::string>{"moonrise  08:17 UT", "transit   12:02 UT", "moonset   15:52 UT"}));
  EXPECT_EQ(Succeeded({"--csv", "--rise-set", "48.85", "2.35", "2024", "1", "11"}),
            (std::vector<std::string>{"event,time", "rise,2024-01-11T08:17:10Z",
                                      "transit,2024-01-11T12:01:54Z", "set,2024-01-11T15:51:59Z"}));
}

TEST(MoonEventsCommandTest, AMissingEventIsSaidPlainly) {
  struct Case {
    std::vector<std::string> place;  // LAT LON YEAR MONTH DAY
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{"48.85", "2.35", "2024", "3", "30"},
       {"transit   03:23 UT", "moonset   07:19 UT", "no moonrise on this day"}},
      {{"48.85", "2.35", "2024", "3", "15"},
       {"moonrise  08:12 UT", "transit   16:36 UT", "no moonset on this day"}},
      {{"48.85", "2.35", "2024", "3", "25"},
       {"moonset   05:52 UT", "moonrise  18:35 UT", "no transit on this day"}},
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
                                      "transit,2024-03-31T06:16:22+02:00",
                                      "set,2024-03-31T09:55:44+02:00"}));
  // 2009 October 25 has 25 hours: the set at 23:12 CET falls in its last
  // hour, which a day of 24 hours from its midnight would miss.
  EXPECT_EQ(Succeeded({"--tz", "Europe/Paris", "--rise-set", "48.85", "2.35", "2009", "10", "25"}),
            (std::vector<std::string>{"moonrise  14:13 CET", "transit   18:39 CET",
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
  EXPECT_EQ(table[2], "  1  --     03:50    08:26");
  EXPECT_EQ(table[31], " 30  --     03:23    07:19");
  EXPECT_EQ(table[32], " 31  00:33  04:16    07:56");

  const std::vector<std::string> polar =
      Succeeded({"--month", "--rise-set", "78.22", "15.65", "1648", "8"});
  EXPECT_EQ(polar[0], "Moonrise, transit and moonset at 78.22 N, 15.65 E in 1648-08, times in UT");
  EXPECT_EQ(polar[2], "  1  --           (21:50)  --     down all day");
  EXPECT_EQ(polar[7], "  6  00:14 22:10  01:02    02:21");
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
      {{"--rise-set", "0", "0", "2201", "1", "1"},
       "the year must be between 1600 and 2200, not \"2201\"\n"},
      {{"--phases", "1599"}, "the year must be between 1600 and 2200, not \"1599\"\n"},
      {{"--phases", "next"}, "the year must be a whole number, not \"next\"\n"},
      {{"--phases", "20x4"}, "the year must be a whole number, not \"20x4\"\n"},
      {{"--phases", "2024.5"}, "the year must be a whole number, not \"2024.5\"\n"},
      {{"--phases", "1.99e3"}, "the year must be a whole number, not \"1.99e3\"\n"},
      {{"--phases", " 2024"}, "the year must be a whole number, not \" 2024\"\n"},
      {{"--phases", "99999999999999999999"},
       "the year must be between 1600 and 2200, not \"99999999999999999999\"\n"},
      {{"--phases", ""}, "the year must be a whole number, not \"\"\n"},
      {{"--rise-set", "0", "0", "2024", "1", "1.5"},
       "the day must be a whole number, not \"1.5\"\n"},
      {{"--rise-set", "0", "0", "x", "0", "32"},
       "the year must be a whole number, not \"x\"\nthe month must be between 1 and 12, not "
       "\"0\"\nthe day must be between 1 and 31, not \"32\"\n"},
      {{"--rise-set", "0", "0", "2024", "2", "30"},
       "the day must be between 1 and 29 in 2024-02, not \"30\"\n"},
      {{"--rise-set", "0", "0", "2023", "2", "29"},
       "February 29 is not a day of 2023, which is no leap year\n"},
      {{"--rise-set", "0", "0", "2100", "2", "29"},
       "February 29 is not a day of 2100, which is no leap year\n"},
      {{"--rise-set", "0", "0", "2024", "4", "31"},
       "the day must be between 1 and 30 in 2024-04, not \"31\"\n"},
      {{"--month", "--rise-set", "0", "0", "2024", "13"},
       "the month must be between 1 and 12, not \"13\"\n"},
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

// "2024-01-11T11:57:30+01:00" as the text forms write it, "2024-01-11 11:58":
// the civil reading rounded to the minute, :30 going up.
std::string ToTheMinute(const std::string& iso) {
  using namespace std::chrono;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  EXPECT_EQ(std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &se), 6) << iso;
  const sys_seconds reading =
      sys_days(year(y) / mo / d) + hours(h) + minutes(mi) + seconds(se) + seconds(30);
  const sys_days day = floor<days>(reading);
  const year_month_day date(day);
  const hh_mm_ss<seconds> time(reading - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
  return text;
}

constexpr const char* kCsvPhases[] = {"new", "first_quarter", "full", "last_quarter"};
constexpr const char* kTextPhases[] = {"new moon       ", "first quarter  ", "full moon      ",
                                       "last quarter   "};

// A CSV phase row as the text line of the same phase.
std::string AsTextLine(const std::string& row) {
  const std::size_t comma = row.find(',');
  for (std::size_t k = 0; k < 4; ++k) {
    if (row.compare(0, comma, kCsvPhases[k]) == 0) {
      return kTextPhases[k] + ToTheMinute(row.substr(comma + 1));
    }
  }
  ADD_FAILURE() << row;
  return row;
}

TEST(MoonEventsCommandTest, TheTextIsTheCsvRoundedToTheMinute) {
  struct Case {
    std::vector<std::string> arguments;  // without --csv
    std::string row;                     // in the CSV
    std::string line;                    // in the text
  };
  const Case cases[] = {
      // Half a minute goes up, less goes down.
      {{"--phases", "2021"}, "new,2021-05-11T18:59:30Z", "new moon       2021-05-11 19:00 UT"},
      {{"--phases", "2024"},
       "first_quarter,2024-09-11T06:05:29Z",
       "first quarter  2024-09-11 06:05 UT"},
      // The almanacs' minutes of the eclipse new moon and of a full moon.
      {{"--phases", "2024"}, "new,2024-04-08T18:20:58Z", "new moon       2024-04-08 18:21 UT"},
      {{"--phases", "2022"}, "full,2022-11-08T11:01:54Z", "full moon      2022-11-08 11:02 UT"},
      // Near midnight the text is the next day's.
      {{"--tz", "Asia/Kolkata", "--phases", "2058"},
       "first_quarter,2058-01-01T23:59:59+05:30",
       "first quarter  2058-01-02 00:00 IST"},
      // On a day the clocks change.
      {{"--tz", "Europe/London", "--rise-set", "51.5", "-0.1", "2024", "3", "31"},
       "rise,2024-03-31T02:00:53+01:00",
       "moonrise  02:01 BST"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> csv{"--csv"};
    csv.insert(csv.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_TRUE(Contains(Succeeded(csv), c.row)) << c.row;
    EXPECT_TRUE(Contains(Succeeded(c.arguments), c.line)) << c.line;
  }
}

TEST(MoonEventsCommandTest, AnEventBelongsToTheYearAndDayOfItsWrittenTime) {
  // 1681 December 31, 23:59:48 by Bishkek's local mean time (+4:58:24,
  // written +04:58): the year's last phase in CSV, the next year's first
  // in the text, at 00:00 of 1682 January 1.
  EXPECT_EQ(Succeeded({"--csv", "--tz", "Asia/Bishkek", "--phases", "1681"}).back(),
            "last_quarter,1681-12-31T23:59:48+04:58");
  EXPECT_EQ(Succeeded({"--tz", "Asia/Bishkek", "--phases", "1682"}).front(),
            "last quarter   1682-01-01 00:00 LMT");
  EXPECT_EQ(Succeeded({"--tz", "Asia/Bishkek", "--phases", "1681"}).back(),
            "full moon      1681-12-25 06:37 LMT");
  // Over consecutive years every phase is written once in each form, and
  // the text is the CSV rounded to the minute.
  for (const std::vector<std::string>& zone :
       {std::vector<std::string>{"--tz", "Asia/Bishkek"}, std::vector<std::string>{}}) {
    std::vector<std::string> lines;
    std::vector<std::string> rows;
    for (const char* year : {"1680", "1681", "1682", "1683"}) {
      std::vector<std::string> text = zone;
      text.insert(text.end(), {"--phases", year});
      std::vector<std::string> csv{"--csv"};
      csv.insert(csv.end(), text.begin(), text.end());
      for (const std::string& line : Succeeded(text)) lines.push_back(line.substr(0, 31));
      const std::vector<std::string> table = Succeeded(csv);
      rows.insert(rows.end(), table.begin() + 1, table.end());
    }
    ASSERT_EQ(lines.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(lines[i], AsTextLine(rows[i]));
  }
  // A moonrise 18 s before the year's end is 1 January's, at 00:00, in
  // the text; the CSV keeps it on 31 December.
  EXPECT_EQ(Succeeded({"--csv", "--rise-set", "0", "106", "2024", "12", "31"}).back(),
            "rise,2024-12-31T23:59:42Z");
  EXPECT_EQ(Succeeded({"--rise-set", "0", "106", "2024", "12", "31"}).back(),
            "no moonrise on this day");
  EXPECT_EQ(Succeeded({"--rise-set", "0", "106", "2025", "1", "1"}).front(), "moonrise  00:00 UT");
  EXPECT_EQ(Succeeded({"--csv", "--rise-set", "0", "106", "2025", "1", "1"}).at(1),
            "transit,2025-01-01T06:13:08Z");
  EXPECT_EQ(Succeeded({"--month", "--rise-set", "0", "106", "2025", "1"}).at(2),
            "  1  00:00  06:13    12:26");
}

// The events of an iCalendar file in order: each SUMMARY in lower case and
// its DTSTART (UT), as libical writes them, lines ended by CR LF.
std::vector<std::pair<std::string, std::string>> IcsEvents(const std::string& ics) {
  std::vector<std::pair<std::string, std::string>> events;
  std::istringstream in(ics);
  std::string start;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("DTSTART:")) start = line.substr(8);
    if (line.starts_with("SUMMARY:")) {
      std::string summary = line.substr(8);
      for (char& c : summary) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      events.emplace_back(summary, start);
    }
  }
  return events;
}

TEST(MoonEventsCommandTest, ACalendarFileHoldsThePhasesTheTextLists) {
  // Bishkek's last quarter of 1681-12-31T23:59:48+04:58 (19:01:48 UT) is
  // written 1682-01-01 00:00 in the text: 1682's in the calendar file too.
  // Curacao's new moon at 23:59:58 of 1736-12-31 by the local mean time
  // (-04:35:47), 23:59:45-04:36 as written, is 1737's in the text.
  const struct {
    std::vector<std::string> zone;
    const char* year;
  } years[] = {{{"--tz", "Asia/Bishkek"}, "1681"},    {{"--tz", "Asia/Bishkek"}, "1682"},
               {{"--tz", "America/Curacao"}, "1736"}, {{"--tz", "America/Curacao"}, "1737"},
               {{"--tz", "Asia/Kolkata"}, "2058"},    {{}, "2021"}};
  for (const auto& y : years) {
    std::vector<std::string> text = y.zone;
    text.insert(text.end(), {"--phases", y.year});
    std::vector<std::string> ics{"--ics"};
    ics.insert(ics.end(), text.begin(), text.end());
    const std::vector<std::string> lines = Succeeded(text);
    const Outcome file = RunQuelin(ics);
    ASSERT_EQ(file.status, 0) << file.err;
    const auto events = IcsEvents(file.out);
    ASSERT_EQ(events.size(), lines.size()) << y.year;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(lines[i].starts_with(events[i].first + " "))
          << lines[i] << " / " << events[i].first;
    }
  }
  const Outcome of1682 = RunQuelin({"--ics", "--tz", "Asia/Bishkek", "--phases", "1682"});
  ASSERT_FALSE(IcsEvents(of1682.out).empty());
  EXPECT_EQ(IcsEvents(of1682.out).front(),
            std::make_pair(std::string("last quarter"), std::string("16811231T190200Z")));
}

TEST(MoonEventsCommandTest, EveryOffsetIsHoursAndMinutesOrZ) {
  const std::regex time(",?(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d([+-]\\d\\d:\\d\\d|Z))");
  const std::vector<std::vector<std::string>> runs = {
      {"--csv", "--phases", "1600"},
      {"--csv", "--tz", "Asia/Tokyo", "--phases", "1600"},  // local mean time +9:18:59
      {"--csv", "--tz", "America/New_York", "--phases", "1804"},
      {"--csv", "--tz", "Europe/Amsterdam", "--phases", "1930"},  // +00:19:32 until 1937
      {"--csv", "--tz", "Africa/Monrovia", "--month", "--rise-set", "6.3", "-10.8", "1960", "1"},
      {"--csv", "--tz", "Asia/Kathmandu", "--rise-set", "27.7", "85.3", "2024", "1", "11"},
  };
  for (const std::vector<std::string>& run : runs) {
    const std::vector<std::string> rows = Succeeded(run);
    ASSERT_GT(rows.size(), 1u) << run[2];
    for (std::size_t i = 1; i < rows.size(); ++i) {
      // Each field after the first is empty or times, blank-separated.
      std::string rest = rows[i].substr(rows[i].find(','));
      std::string field;
      for (std::size_t at = 0; at <= rest.size(); ++at) {
        if (at == rest.size() || rest[at] == ',' || rest[at] == ' ') {
          if (!field.empty()) {
            EXPECT_TRUE(std::regex_match(field, time)) << rows[i];
          }
          field.clear();
        } else {
          field += rest[at];
        }
      }
    }
  }
}

TEST(MoonEventsCommandTest, AMonthTableMarksTheTimesOfAClockChangeDay) {
  const std::vector<std::string> october =
      Succeeded({"--tz", "Europe/London", "--month", "--rise-set", "51.5", "-0.1", "2024", "10"});
  ASSERT_EQ(october.size(), 2u + 31u);
  EXPECT_EQ(october[1 + 27], " 27  01:03 GMT  08:19 GMT  15:17 GMT");
  EXPECT_EQ(october[1 + 26].find("BST"), std::string::npos);
  EXPECT_EQ(october[1 + 28].find("GMT"), std::string::npos);
  const std::vector<std::string> march =
      Succeeded({"--tz", "Europe/London", "--month", "--rise-set", "51.5", "-0.1", "2024", "3"});
  EXPECT_EQ(march[1 + 31].substr(0, 14), " 31  02:01 BST");

  // Samoa skipped 2011 December 30: the CSV has no row for it, the text says so.
  const std::vector<std::string> rows = Succeeded(
      {"--csv", "--tz", "Pacific/Apia", "--month", "--rise-set", "-13.8", "-171.8", "2011", "12"});
  ASSERT_EQ(rows.size(), 1u + 30u);
  EXPECT_EQ(rows[0], "day,rise,transit,set");
  EXPECT_TRUE(rows[29].starts_with("29,")) << rows[29];
  EXPECT_TRUE(rows[30].starts_with("31,")) << rows[30];
  EXPECT_EQ(rows[29], "29,2011-12-29T11:37:05-10:00,2011-12-29T17:49:50-10:00,");
  const std::vector<std::string> table =
      Succeeded({"--tz", "Pacific/Apia", "--month", "--rise-set", "-13.8", "-171.8", "2011", "12"});
  EXPECT_EQ(table[1 + 30], " 30  --     --       --     skipped by the clocks");
}

TEST(MoonEventsCommandTest, TheEventFormsReachTheYearsAUserPlansFor) {
  // The calendar's own rules: 2100 and 2200 are no leap years, 2000 was.
  EXPECT_EQ(Succeeded({"--phases", "2200"}).back(), "last quarter   2200-12-29 12:10 UT");
  EXPECT_EQ(Succeeded({"--phases", "1600"}).size(), 49u);
  EXPECT_EQ(Succeeded({"--csv", "--month", "--rise-set", "48.85", "2.35", "2100", "2"}).size(),
            1u + 28u);
  EXPECT_EQ(Succeeded({"--csv", "--month", "--rise-set", "48.85", "2.35", "2000", "2"}).size(),
            1u + 29u);
  EXPECT_EQ(Succeeded({"--rise-set", "48.85", "2.35", "2200", "12", "31"}).size(), 3u);
  // The classic form keeps the window's years.
  quelin_test::ExpectRefused({"2051", "1", "1", "0"}, "the year must be between 1600 and 2050\n");
  quelin_test::ExpectRefused({"--precise", "2100", "1", "1", "0"},
                             "the year must be between 1600 and 2050\n");
}

TEST(MoonEventsCommandTest, HelpSaysTheConventions) {
  const Outcome run = RunQuelin({"--help"});
  for (const char* part : {"--phases YEAR", "--rise-set LAT LON YEAR MONTH DAY",
                           "--month --rise-set LAT LON YEAR MONTH", "--tz ZONE", "upper limb",
                           "parallax", "34 minutes of arc", "sea level", "meridian", "phase,time",
                           "event,time", "day,rise,transit,set", "IANA"}) {
    EXPECT_NE(quelin_test::Unwrapped(run.out).find(part), std::string::npos) << part;
  }
}

}  // namespace
