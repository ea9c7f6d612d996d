#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "RunQuelin.h"

namespace {

using quelin_test::Lines;
using quelin_test::Outcome;
using quelin_test::RunQuelin;

const char* const kCsvHeader =
    "year,month,day,time,julian_day,day_number,age,phase,right_ascension,declination";

TEST(QuelinCommandTest, PrintsTheFourResultsAsTheWindowShowsThem) {
  const Outcome run = RunQuelin({"1990", "1", "1", "0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "age     3.60\nphase    15.43\nra    21.90\ndec   -11.99\n");
  EXPECT_EQ(run.err, "");
}

TEST(QuelinCommandTest, CsvGivesEveryRealInFull) {
  const Outcome run = RunQuelin({"--csv", "1990", "1", "1", "0"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], kCsvHeader);
  EXPECT_TRUE(lines[1].starts_with("1990,1,1,0,2447892.4950000001,0.99500000011175871,3.59"))
      << lines[1];
  EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 9);
}

TEST(QuelinCommandTest, ArgumentsAreReadAsTheFieldsAre) {
  // A leading blank is skipped, an exponent is allowed, an empty time is midnight.
  const Outcome run = RunQuelin({" 1.99e3", "1", "1", ""});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Lines(run.out).front(), "age     3.60");
}

TEST(QuelinCommandTest, TwoDashesEndTheOptions) {
  // What follows is read as values, even a text that looks like an option.
  const std::vector<std::string> same[] = {
      {"--", "1990", "1", "1", "0"},
      {"--csv", "--", "1990", "1", "1", "0"},
      {"--rise-set", "--", "48.85", "-2.35", "2024", "1", "11"},
  };
  for (const std::vector<std::string>& arguments : same) {
    std::vector<std::string> without = arguments;
    without.erase(std::find(without.begin(), without.end(), "--"));
    const Outcome run = RunQuelin(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, RunQuelin(without).out);
  }
  const Outcome optionAfter = RunQuelin({"--", "--csv", "1990", "1", "1"});
  EXPECT_EQ(optionAfter.status, 1);  // "--csv" is a year that reads as 0
  EXPECT_EQ(Lines(optionAfter.err).front(), "the year must be between 1600 and 2050");
  EXPECT_EQ(RunQuelin({"1990", "1", "1", "0", "--"}).out, RunQuelin({"1990", "1", "1", "0"}).out);
}

TEST(QuelinCommandTest, FailedChecksGiveTheirMessagesInOrder) {
  struct Case {
    std::vector<std::string> arguments;
    std::string messages;
  };
  const Case cases[] = {
      {{"1990 ", "1", "1", "0"}, "the year must be between 1600 and 2050\n"},
      {{"1990", "13", "40", "0"},
       "the month must be between 1 and 12\nthe day must be between 1 and 31\n"},
      {{"", "", "", ""},
       "the year must be between 1600 and 2050\nthe month must be between 1 and 12\n"
       "the day must be between 1 and 31\n"},
      {{"1990", "4", "31", "0"}, "this month doesnt have 31 days in it)\n"},
      {{"--month", "1500", "1"}, "the year must be between 1600 and 2050\n"},
      {{"1e39", "1", "1", "0"}, "Floating point overflow\n"},
  };
  for (const Case& c : cases) quelin_test::ExpectRefused(c.arguments, c.messages);
}

TEST(QuelinCommandTest, ArgumentsOfNoFormAreAUsageError) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"1990", "1", "1"},
      {"1990", "1", "1", "0", "5"},
      {"--month", "1990"},
      {"--month", "1990", "1", "1"},
      {"--hours", "1990", "1", "1", "0"},
      {"--csv", "--csv", "1990", "1", "1", "0"},
      // Methods that exclude each other, or a method the form does not take.
      {"--precise", "--compare", "1990", "1", "1", "0"},
      {"--precise", "--precise", "1990", "1", "1", "0"},
      {"--compare", "--month", "1990", "1"},
      {"--precise", "--month", "1990", "1", "1", "0"},
      // Phases and rise-set, and the zone that only they take.
      {"--phases"},
      {"--phases", "2024", "1"},
      {"--phases", "--month", "2024"},
      {"--precise", "--phases", "2024"},
      {"--phases", "--rise-set", "2024"},
      {"--rise-set", "48.85", "2.35", "2024", "1"},
      {"--month", "--rise-set", "48.85", "2.35", "2024", "1", "1"},
      {"--compare", "--rise-set", "48.85", "2.35", "2024", "1", "1"},
      {"--tz", "Europe/Paris", "1990", "1", "1", "0"},
      {"--phases", "2024", "--tz"},
      {"--tz", "UTC", "--tz=UTC", "--phases", "2024"},
      // After "--" an option is a field like any other.
      {"--", "--csv", "1990", "1", "1", "0"},
      {"--phases", "--", "--tz", "UTC", "2024"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const Outcome run = RunQuelin(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("usage: quelin")) << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u);
  }
}

TEST(QuelinCommandTest, EveryFormThatCannotWriteItsOutputSaysWhy) {
  // A full disk: the system's reason and status 1, whichever form, small or
  // large (in the buffer or past it), in quelin or a program beside it.
  const std::vector<std::string> forms[] = {
      {"2024", "1", "11", "12"},
      {"--csv", "--month", "2024", "2"},
      {"--phases", "2024"},
      {"--csv", "--rise-set", "48.85", "2.35", "2024", "1", "11"},
      {"--month", "--rise-set", "48.85", "2.35", "2024", "1"},
      {"--eclipses", "2024"},
      {"--csv", "--apsides", "2024"},
      {"--at", "48.85", "2.35", "2024", "1", "11", "21"},
      {"--ics", "--phases", "2024"},
      {"--ics", "--month", "--rise-set", "48.85", "2.35", "2024", "1"},
      {"--ics", "--eclipses", "2024"},
      {"--help"},
      {"--version"},
  };
  for (const std::vector<std::string>& form : forms) {
    const Outcome run = RunQuelin(form, "/dev/full");
    EXPECT_EQ(run.status, 1) << form.front() << ' ' << form.back();
    EXPECT_EQ(run.err, "quelin: cannot write the output: No space left on device\n")
        << form.front() << ' ' << form.back();
  }
}

TEST(QuelinCommandTest, HelpExplainsTheForms) {
  const Outcome run = RunQuelin({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* part :
       {"YEAR MONTH DAY TIME", "--month YEAR MONTH", "--csv", kCsvHeader, "Exit status"}) {
    EXPECT_NE(quelin_test::Unwrapped(run.out).find(part), std::string::npos) << part;
  }
}

TEST(QuelinCommandTest, MonthWalkOfThirtyOneDays) {
  const Outcome run = RunQuelin({"--month", "1990", "1"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 721u);
  EXPECT_EQ(lines[0], "day time      age    phase       ra      dec");
  EXPECT_EQ(lines[1], "  1    0     3.60    15.43    21.90   -11.99");
  EXPECT_TRUE(lines[2].starts_with("  1    1 ")) << lines[2];
  EXPECT_TRUE(lines[25].starts_with("  2    0 ")) << lines[25];
  EXPECT_TRUE(lines.back().starts_with(" 31    0 ")) << lines.back();
}

TEST(QuelinCommandTest, MonthWalkOfFebruaryEndsOnThe28th) {
  const Outcome run = RunQuelin({"--csv", "--month", "2000", "2"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 27u * 24u + 1u);
  EXPECT_EQ(lines[0], kCsvHeader);
  EXPECT_TRUE(lines[1].starts_with("2000,2,1,0,")) << lines[1];
  EXPECT_TRUE(lines.back().starts_with("2000,2,28,0,")) << lines.back();
}

TEST(QuelinCommandTest, MonthWalkEndsAtTheLastDayOfEachKind) {
  struct Case {
    const char* month;
    const char* lastRow;
    std::size_t rows;
  };
  const Case cases[] = {{"4", "2000,4,30,0,", 29u * 24u + 1u},
                        {"2.5", "2000,2.5,31,0,", 30u * 24u + 1u}};  // a fraction is no month
  for (const Case& c : cases) {
    const Outcome run = RunQuelin({"--month", "--csv", "2000", c.month});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u + c.rows) << c.month;
    EXPECT_TRUE(lines.back().starts_with(c.lastRow)) << lines.back();
  }
}

// The figure text of each result line ("    3.60" of "age     3.60"), by caption.
std::vector<std::pair<std::string, std::string>> Figures(const std::string& resultLines) {
  std::vector<std::pair<std::string, std::string>> figures;
  for (const std::string& line : Lines(resultLines)) {
    const std::size_t blank = line.find(' ');
    figures.emplace_back(line.substr(0, blank), line.substr(blank + 1));
  }
  return figures;
}

TEST(QuelinCommandTest, PreciseFiguresComeInTheSameForms) {
  const Outcome lines = RunQuelin({"--precise", "1990", "1", "1", "0"});
  EXPECT_EQ(lines.status, 0);
  EXPECT_EQ(lines.err, "");
  const auto figures = Figures(lines.out);
  ASSERT_EQ(figures.size(), 4u);
  const char* const captions[] = {"age", "phase", "ra", "dec"};
  for (std::size_t i = 0; i < figures.size(); ++i) {
    EXPECT_EQ(figures[i].first, captions[i]);
    EXPECT_EQ(figures[i].second.size(), 8u) << figures[i].second;
  }

  // The true Julian day at 0 h, and whole days from 1990 January 0.0.
  const Outcome csv = RunQuelin({"--csv", "--precise", "1990", "1", "1", "0"});
  EXPECT_EQ(csv.status, 0);
  const std::vector<std::string> rows = Lines(csv.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], kCsvHeader);
  EXPECT_TRUE(rows[1].starts_with("1990,1,1,0,2447892.5,1,")) << rows[1];

  const Outcome month = RunQuelin({"--month", "--precise", "1990", "1"});
  EXPECT_EQ(month.status, 0);
  const std::vector<std::string> table = Lines(month.out);
  ASSERT_EQ(table.size(), 1u + 721u);
  EXPECT_EQ(table[0], "day time      age    phase       ra      dec");
  EXPECT_TRUE(table.back().starts_with(" 31    0 ")) << table.back();
}

TEST(QuelinCommandTest, EveryMethodRefusesBadInputAlike) {
  const std::vector<std::vector<std::string>> refused = {
      {"1990 ", "1", "1", "0"},    {"1990", "13", "40", "0"}, {"", "", "", ""},
      {"1990", "4", "31", "0"},    {"2023", "2", "30", "0"},  {"2050.01", "1", "1", "0"},
      {"1990", "1", "1", "24.01"}, {"1e39", "1", "1", "0"},   {"1990", "1", "1", "-1e39"},
  };
  for (const std::vector<std::string>& arguments : refused) {
    const Outcome classic = RunQuelin(arguments);
    ASSERT_EQ(classic.status, 1);
    for (const char* method : {"--precise", "--compare"}) {
      std::vector<std::string> withMethod{method};
      withMethod.insert(withMethod.end(), arguments.begin(), arguments.end());
      for (bool csv : {false, true}) {
        if (csv) withMethod.insert(withMethod.begin(), "--csv");
        const Outcome run = RunQuelin(withMethod);
        EXPECT_EQ(run.status, classic.status) << method << ' ' << arguments[0];
        EXPECT_EQ(run.err, classic.err) << method << ' ' << arguments[0];
        EXPECT_EQ(run.out, "");
      }
    }
  }
  for (const std::vector<std::string>& monthArguments :
       std::vector<std::vector<std::string>>{{"1500", "1"}, {"1990", "0"}, {"1990", "1e40"}}) {
    std::vector<std::string> classicArguments{"--month"};
    classicArguments.insert(classicArguments.end(), monthArguments.begin(), monthArguments.end());
    const Outcome classic = RunQuelin(classicArguments);
    ASSERT_EQ(classic.status, 1);
    classicArguments.insert(classicArguments.begin(), "--precise");
    const Outcome precise = RunQuelin(classicArguments);
    EXPECT_EQ(precise.status, classic.status);
    EXPECT_EQ(precise.err, classic.err);
    EXPECT_EQ(precise.out, "");
  }
}

TEST(QuelinCommandTest, CompareShowsTheClassicFiguresAsTheWindowDoes) {
  // The worked examples of the classic method, the edges of the admitted
  // dates, an age above 28 and a negative one.
  const std::vector<std::vector<std::string>> moments = {
      {"1990", "1", "1", "0"},  {"2000", "1", "6", "18"},   {"1995", "6", "15", "12.5"},
      {"1600", "1", "1", "0"},  {"2050", "12", "31", "24"}, {"2004", "3", "21", "6"},
      {"2026", "3", "19", "0"}, {"1990", "1.5", "1", "0"},  {"1990", "1", "15.5", "0"},
  };
  for (const std::vector<std::string>& moment : moments) {
    const auto classic = Figures(RunQuelin(moment).out);
    std::vector<std::string> compare{"--compare"};
    compare.insert(compare.end(), moment.begin(), moment.end());
    const Outcome run = RunQuelin(compare);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    EXPECT_EQ(lines[0], "          classic  precise  difference");
    ASSERT_EQ(classic.size(), 4u);
    for (std::size_t i = 0; i < classic.size(); ++i) {
      const std::string& line = lines[1 + i];
      EXPECT_TRUE(line.starts_with(classic[i].first + ' ')) << line;
      EXPECT_EQ(line.substr(9, 8), classic[i].second) << line;
    }
    EXPECT_TRUE(lines[5].starts_with("position ")) << lines[5];
    EXPECT_TRUE(lines[5].ends_with(" arcmin apart on the sky")) << lines[5];

    // In CSV, the classic columns are the classic row's values exactly.
    std::vector<std::string> classicCsv{"--csv"};
    classicCsv.insert(classicCsv.end(), moment.begin(), moment.end());
    const std::string classicRow = Lines(RunQuelin(classicCsv).out).at(1);
    compare.insert(compare.begin(), "--csv");
    const std::vector<std::string> rows = Lines(RunQuelin(compare).out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[1].starts_with(classicRow + ',')) << rows[1];
    EXPECT_EQ(std::count(rows[1].begin(), rows[1].end(), ','), 15);
  }
}

TEST(QuelinCommandTest, CompareCsvNamesBothSetsOfColumns) {
  const Outcome run = RunQuelin({"--compare", "--csv", "1990", "1", "1", "0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Lines(run.out).at(0),
            "year,month,day,time,classic_julian_day,classic_day_number,classic_age,"
            "classic_phase,classic_right_ascension,classic_declination,precise_julian_day,"
            "precise_day_number,precise_age,precise_phase,precise_right_ascension,"
            "precise_declination");
}

TEST(QuelinCommandTest, CompareDifferencesStaySmallAcrossACycleEnd) {
  // 2026 March 19 0 h: the classic age is -0.06, the precise one just below
  // 28; across new moon the difference is a small one, not 28.
  const Outcome run = RunQuelin({"--compare", "2026", "3", "19", "0"});
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 6u);
  const double ageDifference = std::stod(lines[1].substr(27, 11));
  EXPECT_LT(std::fabs(ageDifference), 0.1) << lines[1];
  // ra: the difference in hours and again in minutes of time.
  const double raHours = std::stod(lines[3].substr(27, 11));
  const double raMinutes = std::stod(lines[3].substr(lines[3].find('=') + 1));
  EXPECT_NEAR(raMinutes, raHours * 60, 0.6) << lines[3];

  // 2000 February 8, 20.94 h: the classic ra is just below 24 h, the precise
  // one just above 0 h; the difference is a fraction of a minute, not a day.
  const std::vector<std::string> acrossZero =
      Lines(RunQuelin({"--compare", "2000", "2", "8", "20.94"}).out);
  ASSERT_EQ(acrossZero.size(), 6u);
  EXPECT_TRUE(acrossZero[3].starts_with("ra          24.00     0.00 ")) << acrossZero[3];
  const double minutesAcrossZero = std::stod(acrossZero[3].substr(acrossZero[3].find('=') + 1));
  EXPECT_LT(std::fabs(minutesAcrossZero), 1.0) << acrossZero[3];
}

TEST(QuelinCommandTest, HelpExplainsThePreciseFigures) {
  const Outcome run = RunQuelin({"--help"});
  for (const char* part : {"--precise", "--compare", "Universal Time", "12.857142", "28-unit cycle",
                           "classic minus precise"}) {
    EXPECT_NE(quelin_test::Unwrapped(run.out).find(part), std::string::npos) << part;
  }
}

}  // namespace
