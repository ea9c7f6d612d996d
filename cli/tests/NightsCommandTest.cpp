// quelin --dark as a person and a script see it: the Sun's events of the
// references' nights, the midnight sun and the polar night, the moonless
// windows that --rise-set's times bound, the days with no noon or two, and
// the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunQuelin.h"

namespace {

using quelin_test::Lines;
using quelin_test::RunQuelin;
using quelin_test::Succeeded;

// The exact first line of a --csv --dark run. NightRows compares it with the output and the help
// test looks for the same text in --help, so a new or moved column has to change here, in Field,
// in the output and in the help together.
constexpr const char* kHeader =
    "night,sunset,civil_dusk,nautical_dusk,astronomical_dusk,moonrise,moonset,astronomical_dawn,"
    "nautical_dawn,civil_dawn,sunrise,illuminated,dark_moonless_start,dark_moonless_end,"
    "dark_moonless_minutes";
// Indexes into a row split by FieldsOf, in the order of kHeader's names. The enum is unscoped so
// that a value serves directly as a vector index, and kFieldCount, being last, equals the number
// of columns, 15.
enum Field {
  kNight,
  kSunset,
  kCivilDusk,
  kNauticalDusk,
  kAstronomicalDusk,
  kMoonrise,
  kMoonset,
  kAstronomicalDawn,
  kNauticalDawn,
  kCivilDawn,
  kSunrise,
  kIlluminated,
  kMoonlessStart,
  kMoonlessEnd,
  kMoonlessMinutes,
  kFieldCount,
};
// The Sun's fields in the order of the references' columns.
constexpr Field kSunFields[] = {kSunset,           kCivilDusk,    kNauticalDusk, kAstronomicalDusk,
                                kAstronomicalDawn, kNauticalDawn, kCivilDawn,    kSunrise};
constexpr double kSecondsPerDay = 86400;
// The Julian day of 1970-01-01 00:00 UT. It ends in a half because Julian days begin at noon.
constexpr double kJulianDayOfUnixEpoch = 2440587.5;

// Splits at plain commas with no regard for quotes, so no field may hold a comma. Empty fields in
// the middle are kept, which keeps the Field indexes right on nights that lack an event.
std::vector<std::string> FieldsOf(const std::string& row) {
  std::vector<std::string> fields;
  std::istringstream text(row);
  for (std::string field; std::getline(text, field, ',');) fields.push_back(field);
  // getline yields nothing after a final comma: "a,b," would give two fields, and this adds the
  // empty third. An empty row still gives no fields.
  if (!row.empty() && row.back() == ',') fields.emplace_back();
  return fields;
}

// A CSV field holds no time, one, or several separated by blanks, so the size of the result is the
// number of events in that column.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The rows of a --csv --dark run, each split into its fields.
std::vector<std::vector<std::string>> NightRows(std::vector<std::string> arguments) {
  // The vector is a copy, so a caller can reuse its own arguments for a text run afterwards.
  arguments.insert(arguments.begin(), "--csv");
  const std::vector<std::string> lines = Succeeded(arguments);
  EXPECT_FALSE(lines.empty());
  // EXPECT records a failure and goes on, and ASSERT cannot be used in a function that returns a
  // value, so the empty case has to leave by hand before front() is called.
  if (lines.empty()) return {};
  EXPECT_EQ(lines.front(), kHeader);
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    rows.push_back(FieldsOf(lines[i]));
    EXPECT_EQ(rows.back().size(), static_cast<std::size_t>(kFieldCount)) << lines[i];
    // After a wrong width has been reported, the row is still padded or cut to 15 fields, so that
    // the callers' row[kSomeField] stays within bounds.
    rows.back().resize(kFieldCount);
  }
  return rows;
}

// Seconds of UT from 1970 of "2024-03-01T18:34:39+01:00" or "...Z".
std::int64_t UnixSecondOf(const std::string& iso) {
  using namespace std::chrono;
  // Reads the six numbers of the clock reading and stops before the zone, which is handled apart
  // below.
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  EXPECT_EQ(std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s), 6) << iso;
  // Takes the local reading as if it were UT; the offset is subtracted at the end. 18:34:39+01:00
  // becomes 17:34:39 UT.
  const sys_seconds reading = sys_days(year(y) / mo / d) + hours(h) + minutes(mi) + seconds(s);
  int offset = 0;
  // The date, the T and the time fill 19 characters, so index 19 is the Z or the sign of the
  // offset.
  if (iso.size() > 19 && iso[19] != 'Z') {
    int oh = 0, om = 0;
    EXPECT_EQ(std::sscanf(iso.c_str() + 20, "%d:%d", &oh, &om), 2) << iso;
    // The sign is taken from the text and applied to hours and minutes together: -03:30 gives
    // -12600 seconds, where a sign read with the hours alone would give -9000.
    offset = (oh * 60 + om) * 60 * (iso[19] == '-' ? -1 : 1);
  }
  return reading.time_since_epoch().count() - offset;
}

double JulianDayOf(const std::string& iso) {
  // A double near 2.4 million days still resolves about 0.00004 seconds, far finer than the goals
  // these days are compared to.
  return kJulianDayOfUnixEpoch + static_cast<double>(UnixSecondOf(iso)) / kSecondsPerDay;
}

// Reads numbers separated by blanks and stops at the first thing that is not one. An empty field
// gives an empty vector, which stands for no such event.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> numbers;
  std::istringstream in(text);
  for (double number; in >> number;) numbers.push_back(number);
  return numbers;
}

TEST(NightsCommandTest, EachReferenceNightHasTheReferencesEventsWithinTheGoals) {
  // The nights of data/nights-reference.csv, written by the command for
  // their day in UT: the Sun's events as both references give them, to the
  // goals of the ephemeris and half a second of the written rounding.
  constexpr double kRounding = 0.5;
  // Degrees of latitude, north or south; the goals that follow are in seconds. Beyond this
  // latitude the wide goal replaces both of the others.
  constexpr double kMiddleLatitudes = 60;
  constexpr double kRiseSetGoal = 2 + kRounding;
  constexpr double kTwilightGoal = 5 + kRounding;
  constexpr double kHighLatitudeGoal = 15 + kRounding;
  constexpr double kEdgeSeconds =
      5;  // from a noon, where a tool may put an event in the next night
  constexpr std::size_t kPlaceFields = 5;
  // The columns of one reference: its noon, the next noon, one column this test does not read, the
  // eight Sun events and the illuminated part, 12 in all. With the five place fields and two
  // references, a line has 29 fields.
  constexpr std::size_t kReferenceFields = 3 + std::size(kSunFields) + 1;
  std::ifstream table(NIGHTS_REFERENCE);
  ASSERT_TRUE(table) << NIGHTS_REFERENCE;
  int nights = 0;
  bool headerSeen = false;
  for (std::string line; std::getline(table, line);) {
    // Blank lines and # lines may stand anywhere; the first line that is neither is the column
    // header and is skipped once.
    if (line.empty() || line[0] == '#') continue;
    if (!headerSeen) {
      headerSeen = true;
      continue;
    }
    const std::vector<std::string> reference = FieldsOf(line);
    ASSERT_EQ(reference.size(), kPlaceFields + 2 * kReferenceFields) << line;
    const std::vector<std::vector<std::string>> rows =
        NightRows({"--dark", reference[0], reference[1], reference[2], reference[3], reference[4]});
    ASSERT_EQ(rows.size(), 1u) << line;
    const std::vector<std::string>& ours = rows.front();
    // The sign is dropped, so far southern places get the wide goal too.
    const bool high = std::fabs(std::stod(reference[0])) > kMiddleLatitudes;
    for (std::size_t r = 0; r < 2; ++r) {
      // The first reference starts at field 5 and the second at field 17. Both are held against
      // the same row of the command.
      const std::size_t base = kPlaceFields + r * kReferenceFields;
      const double noon = std::stod(reference[base]);
      const double nextNoon = std::stod(reference[base + 1]);
      // Works in Julian days and compares in seconds. An event this close to either end of the
      // night may belong to the neighbouring night in one source, and would then upset the counts
      // although the times agree.
      const auto nearEdge = [&](double t) {
        return std::min(std::fabs(t - noon), std::fabs(t - nextNoon)) * kSecondsPerDay <=
               kEdgeSeconds;
      };
      for (std::size_t k = 0; k < std::size(kSunFields); ++k) {
        std::vector<double> mine;
        for (const std::string& time : Words(ours[kSunFields[k]]))
          mine.push_back(JulianDayOf(time));
        std::vector<double> theirs = Numbers(reference[base + 3 + k]);
        std::erase_if(mine, nearEdge);
        std::erase_if(theirs, nearEdge);
        // The times are paired by position below, so the counts have to match first; a mismatch
        // stops the test before an index can run past the shorter list.
        ASSERT_EQ(mine.size(), theirs.size()) << r << ' ' << k << ' ' << line;
        // k = 0 is the sunset and k = 7 the sunrise, held to 2.5 seconds; the six twilight events
        // between them get 5.5, and all eight get 15.5 at high latitudes.
        const double goal = high                                         ? kHighLatitudeGoal
                            : (k == 0 || k + 1 == std::size(kSunFields)) ? kRiseSetGoal
                                                                         : kTwilightGoal;
        for (std::size_t i = 0; i < mine.size(); ++i) {
          EXPECT_LE(std::fabs(mine[i] - theirs[i]) * kSecondsPerDay, goal)
              << r << ' ' << k << ' ' << line;
        }
      }
      // The illuminated part comes right after the eight Sun events, at field 16 for the first
      // reference and 28 for the second.
      EXPECT_NEAR(std::stod(ours[kIlluminated]), std::stod(reference[base + 3 + 8]), 0.05) << line;
    }
    ++nights;
  }
  // A table cut short or holding nothing but comments would pass the loop without testing
  // anything; this makes it fail.
  EXPECT_GE(nights, 200);
}

// The lines of a text run that are nights: those that start with a day.
std::vector<std::string> NightLines(const std::vector<std::string>& lines) {
  std::vector<std::string> nights;
  // The whole line must match: optional blanks, the day number, then two blanks. The title, the
  // line on what dark means and the closing total begin with words and drop out.
  const std::regex night("^ *\\d+  .*");
  for (const std::string& line : lines) {
    if (std::regex_match(line, night)) nights.push_back(line);
  }
  return nights;
}

bool Has(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos;
}

TEST(NightsCommandTest, TromsoHasTheMidnightSunInJuneAndThePolarNightInDecember) {
  const std::vector<std::string> june =
      Succeeded({"--tz", "Europe/Oslo", "--dark", "69.65", "18.96", "2024", "6"});
  const std::vector<std::string> juneNights = NightLines(june);
  ASSERT_EQ(juneNights.size(), 30u);
  for (const std::string& line : juneNights) {
    EXPECT_TRUE(Has(line, "no astronomical night")) << line;
    EXPECT_TRUE(Has(line, "polar day")) << line;
  }
  // The last line of a text run is the total, and with no hours it is written as minutes alone.
  EXPECT_EQ(june.back(), "moonless astronomical darkness in 2024-06: 0 min");

  const std::vector<std::string> december =
      Succeeded({"--tz", "Europe/Oslo", "--dark", "69.65", "18.96", "2024", "12"});
  const std::vector<std::string> decemberNights = NightLines(december);
  ASSERT_EQ(decemberNights.size(), 31u);
  for (const std::string& line : decemberNights) {
    EXPECT_TRUE(Has(line, "polar night")) << line;
    EXPECT_FALSE(Has(line, "no astronomical night")) << line;
  }
  // No sunset or sunrise, every twilight's end and start, and dark hours.
  for (const std::vector<std::string>& row :
       NightRows({"--tz", "Europe/Oslo", "--dark", "69.65", "18.96", "2024", "12"})) {
    EXPECT_EQ(row[kSunset], "");
    EXPECT_EQ(row[kSunrise], "");
    for (Field f : {kCivilDusk, kNauticalDusk, kAstronomicalDusk, kAstronomicalDawn, kNauticalDawn,
                    kCivilDawn}) {
      // Exactly one time in each twilight column: the Sun stays down all day but still crosses the
      // three twilight depths once on each side of the night.
      EXPECT_EQ(Words(row[f]).size(), 1u) << row[kNight] << ' ' << f;
    }
  }
}

TEST(NightsCommandTest, QuitoAndPuntaArenasAtBothSolstices) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    bool astronomicalNight;
    // Both bounds are included, so 0 and 0 demand exactly no moonless minutes.
    std::size_t lowestMinutes, highestMinutes;  // of moonless darkness
  };
  const Case cases[] = {
      // The full moon of 2024-06-22 lights the June nights; in December,
      // six days after the full moon, it rises four hours after dusk at
      // Quito.
      {"Quito in June", {"--dark", "-0.18", "-78.47", "2024", "6", "20"}, true, 0, 0},
      {"Quito in December", {"--dark", "-0.18", "-78.47", "2024", "12", "21"}, true, 230, 280},
      // At Punta Arenas the Moon lights all the long June night; in
      // December the Sun goes down to 13 degrees at midnight: no
      // astronomical night.
      {"Punta Arenas in June", {"--dark", "-53.16", "-70.91", "2024", "6", "20"}, true, 0, 0},
      {"Punta Arenas in December", {"--dark", "-53.16", "-70.91", "2024", "12", "21"}, false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::vector<std::vector<std::string>> rows = NightRows(c.arguments);
    ASSERT_EQ(rows.size(), 1u) << c.what;
    const std::vector<std::string>& row = rows.front();
    for (Field f : kSunFields) {
      const bool astronomical = f == kAstronomicalDusk || f == kAstronomicalDawn;
      // Without an astronomical night its dusk and dawn are empty, while the other six events must
      // still come exactly once.
      EXPECT_EQ(Words(row[f]).size(), astronomical && !c.astronomicalNight ? 0u : 1u)
          << c.what << ' ' << f;
    }
    // stoul throws on an empty field, so a night with no moonless window has to write 0 here and
    // not leave the column blank.
    const std::size_t minutes = std::stoul(row[kMoonlessMinutes]);
    EXPECT_GE(minutes, c.lowestMinutes) << c.what;
    EXPECT_LE(minutes, c.highestMinutes) << c.what;
    // The same arguments without --csv, so that the table and the CSV are checked on the same
    // night.
    const std::vector<std::string> text = NightLines(Succeeded(c.arguments));
    ASSERT_EQ(text.size(), 1u) << c.what;
    EXPECT_EQ(Has(text.front(), "no astronomical night"), !c.astronomicalNight) << c.what;
  }
  // Nautical darkness there in December, from the nautical dusk to the
  // Moon's rise over hills 3 degrees up.
  const std::vector<std::string> nautical =
      Succeeded({"--tz", "America/Punta_Arenas", "--twilight", "nautical", "--horizon", "3",
                 "--dark", "-53.16", "-70.91", "2024", "12", "21"});
  EXPECT_EQ(nautical.at(1),
            "dark: the Sun 12\u00b0 or more under the horizon; moonless: the Moon's upper limb "
            "under a horizon 3\u00b0 up");
  ASSERT_EQ(NightLines(nautical).size(), 1u);
  // The window runs 82 minutes, from 00:34 to the moonrise at 01:56, and the moonlit stretch takes
  // over at that same minute.
  EXPECT_TRUE(Has(NightLines(nautical).front(), "00:34-01:56     1 h 22 min  moonlit 01:56-02:50"));
  EXPECT_EQ(nautical.back(), "moonless nautical darkness in the night of 2024-12-21: 1 h 22 min");
}

// Every rise and set of --csv --month --rise-set for the month, by its time.
std::map<std::string, char> RisesAndSets(const std::vector<std::string>& clock,
                                         const std::string& latitude, const std::string& longitude,
                                         const std::string& year, const std::string& month) {
  // The clock options come first and must be those of the --dark run: the keys are the times as
  // text, so a different zone would make equal instants look different.
  std::vector<std::string> arguments = clock;
  arguments.insert(arguments.end(),
                   {"--csv", "--month", "--rise-set", latitude, longitude, year, month});
  std::map<std::string, char> events;
  const std::vector<std::string> lines = Succeeded(arguments);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = FieldsOf(lines[i]);
    // Column 1 holds the rises and column 3 the sets, each with none or several times. The kind is
    // kept because a rise can only end a window and a set can only start one.
    for (const std::string& t : Words(fields.at(1))) events[t] = 'r';
    for (const std::string& t : Words(fields.at(3))) events[t] = 's';
  }
  return events;
}

TEST(NightsCommandTest, TheMoonlessWindowsEndAtTheRisesAndSetsOfRiseSet) {
  struct Case {
    std::vector<std::string> clock;
    // The month after is given outright, since it may fall in another year, as for December 2031.
    const char *latitude, *longitude, *year, *month, *nextYear, *nextMonth;
  };
  const Case cases[] = {
      {{"--tz", "Europe/Paris"}, "48.85", "2.35", "2024", "3", "2024", "4"},
      {{}, "-33.87", "151.21", "2031", "12", "2032", "1"},
      {{"--tz", "America/New_York"}, "40.71", "-74.01", "1987", "11", "1987", "12"},
      {{}, "64.15", "-21.94", "2100", "2", "2100", "3"},
  };
  for (const Case& c : cases) {
    std::map<std::string, char> riseSet =
        RisesAndSets(c.clock, c.latitude, c.longitude, c.year, c.month);
    const std::map<std::string, char> next =
        RisesAndSets(c.clock, c.latitude, c.longitude, c.nextYear, c.nextMonth);
    // The last night of a month runs on into the first morning of the next, so its moonset or
    // moonrise is listed there and would be missed without the second run.
    riseSet.insert(next.begin(), next.end());
    std::vector<std::string> arguments = c.clock;
    arguments.insert(arguments.end(), {"--dark", c.latitude, c.longitude, c.year, c.month});
    int windowEnds = 0;
    for (const std::vector<std::string>& row : NightRows(arguments)) {
      // The Moon's times are those of --rise-set to the second.
      for (const auto& [field, kind] : {std::pair{kMoonrise, 'r'}, std::pair{kMoonset, 's'}}) {
        for (const std::string& t : Words(row[field])) {
          // A time that --rise-set does not list becomes '?', which equals neither kind, so it
          // fails with its night named where at() would throw.
          EXPECT_EQ(riseSet.count(t) ? riseSet.at(t) : '?', kind) << row[kNight] << ' ' << t;
        }
      }
      // A window starts at the astronomical dusk or a moonset, ends at the
      // astronomical dawn or a moonrise, and the minutes are its length.
      const std::vector<std::string> starts = Words(row[kMoonlessStart]);
      const std::vector<std::string> ends = Words(row[kMoonlessEnd]);
      // Window i is starts[i] to ends[i], so the two columns must hold equally many times before
      // they are indexed together.
      ASSERT_EQ(starts.size(), ends.size()) << row[kNight];
      std::int64_t seconds = 0;
      for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_TRUE(starts[i] == row[kAstronomicalDusk] ||
                    (riseSet.count(starts[i]) && riseSet.at(starts[i]) == 's'))
            << row[kNight] << ' ' << starts[i];
        EXPECT_TRUE(ends[i] == row[kAstronomicalDawn] ||
                    (riseSet.count(ends[i]) && riseSet.at(ends[i]) == 'r'))
            << row[kNight] << ' ' << ends[i];
        seconds += UnixSecondOf(ends[i]) - UnixSecondOf(starts[i]);
        ++windowEnds;
      }
      // The lengths are added in seconds and rounded once, half a minute up: 89 seconds give 1 and
      // 90 give 2. Rounding each window by itself could drift on nights with several.
      EXPECT_EQ(std::stoll(row[kMoonlessMinutes]), (seconds + 30) / 60) << row[kNight];
      // Every rise and set in the dark bounds a window.
      if (row[kAstronomicalDusk].empty() || row[kAstronomicalDawn].empty()) continue;
      // Compared as seconds of UT, because two texts with different offsets, as around a clock
      // change, do not sort by time.
      const std::int64_t dusk = UnixSecondOf(row[kAstronomicalDusk]);
      const std::int64_t dawn = UnixSecondOf(row[kAstronomicalDawn]);
      for (const auto& [time, kind] : riseSet) {
        const std::int64_t t = UnixSecondOf(time);
        // An event exactly at dusk or dawn is left out, as the window may then be bounded by the
        // twilight or be empty.
        if (t <= dusk || t >= dawn) continue;
        const std::vector<std::string>& bounds = kind == 'r' ? ends : starts;
        EXPECT_NE(std::find(bounds.begin(), bounds.end(), time), bounds.end())
            << row[kNight] << ' ' << time;
      }
    }
    // Keeps the loops from passing on a month in which hardly any window was found.
    EXPECT_GE(windowEnds, 15) << c.latitude;
  }
}

// "20:35" of "2024-03-01T20:35:29+01:00": the reading rounded to the minute.
std::string MinuteOf(const std::string& iso) {
  int h = 0, m = 0, s = 0;
  EXPECT_EQ(std::sscanf(iso.c_str() + 11, "%d:%d:%d", &h, &m, &s), 3) << iso;
  // Rounds half a minute up and wraps at midnight: 23:59:40 is 1440 minutes, which becomes 00:00
  // with no change of date.
  const int minutes = (h * 60 + m + (s >= 30 ? 1 : 0)) % (24 * 60);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

TEST(NightsCommandTest, TheTableIsTheCsvToTheMinuteAlignedAndAddedUp) {
  const std::vector<std::string> arguments = {"--tz", "Europe/Paris", "--dark", "48.85",
                                              "2.35", "2024",         "3"};
  const std::vector<std::string> lines = Succeeded(arguments);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Nights at 48.85\u00b0 N, 2.35\u00b0 E in 2024-03, times in Europe/Paris");
  EXPECT_EQ(lines[1],
            "dark: the Sun 18\u00b0 or more under the horizon; moonless: the Moon's upper limb "
            "under the horizon");
  const std::vector<std::string> nights = NightLines(lines);
  const std::vector<std::vector<std::string>> rows = NightRows(arguments);
  ASSERT_EQ(nights.size(), 31u);
  ASSERT_EQ(rows.size(), 31u);
  // The lit percentage ends in one column on every line.
  const std::size_t percent = nights.front().find('%');
  std::int64_t total = 0;
  // The hours are optional: "1 h 22 min" fills both groups, while "40 min" leaves the first
  // unmatched, which has to be tested before it is converted.
  const std::regex length("(?:(\\d+) h )?(\\d+) min");
  for (std::size_t i = 0; i < nights.size(); ++i) {
    const std::string& line = nights[i];
    EXPECT_EQ(line.find('%'), percent) << line;
    // Away from the night of the clock change, each time is the CSV's.
    if (i + 1 != 30) {
      for (Field f :
           {kSunset, kAstronomicalDusk, kMoonrise, kMoonset, kAstronomicalDawn, kSunrise}) {
        for (const std::string& time : Words(rows[i][f])) {
          // The two blanks in front tie the match to the start of a column, so a time that merely
          // ends a window, after its hyphen, does not count.
          EXPECT_TRUE(Has(line, "  " + MinuteOf(time))) << line << " lacks " << time;
        }
      }
    }
    std::smatch found;
    if (std::regex_search(line, found, length)) {
      total += (found[1].matched ? std::stoll(found[1]) * 60 : 0) + std::stoll(found[2]);
    }
  }
  // The closing total must equal the sum of the lengths printed on the lines, each already rounded
  // to the minute, so a reader who adds them up gets the same figure.
  EXPECT_EQ(lines.back(),
            "moonless astronomical darkness in 2024-03: " + std::to_string(total / 60) + " h " +
                std::to_string(total % 60) + " min");
  // The night the clocks go forward writes its zone by each time.
  EXPECT_TRUE(Has(nights[29], "19:19 CET")) << nights[29];
  // Index 29 is the night of the 30th, which ends on the morning of the 31st: dusk is still on
  // winter time and sunrise already on summer time.
  EXPECT_TRUE(Has(nights[29], "07:30 CEST")) << nights[29];
}

TEST(NightsCommandTest, ADayWithoutANoonOrWithTwoLosesNoNight) {
  // At 178.44 E in UT, noon falls at the clock's midnight: the noon of
  // 2024-09-20 comes at 00:00 and again at 23:59, and 2024-12-12 has none
  // (in the text, whose noon of 23:59:40 on the 11th is written 00:00 on
  // the 12th, the 11th).
  const std::vector<std::vector<std::string>> september =
      NightRows({"--dark", "-18.14", "178.44", "2024", "9"});
  const std::vector<std::vector<std::string>> december =
      NightRows({"--dark", "-18.14", "178.44", "2024", "12"});
  int twice = 0;
  for (const auto* rows : {&september, &december}) {
    for (std::size_t i = 1; i < rows->size(); ++i) {
      // Each night's sunset comes a day after the one before.
      const double gap = JulianDayOf((*rows)[i][kSunset]) - JulianDayOf((*rows)[i - 1][kSunset]);
      // The tolerance is about 14 minutes. A lost night would show as a gap near 2 and a night
      // listed twice as one near 0.
      EXPECT_NEAR(gap, 1, 0.01) << (*rows)[i][kNight];
      // Adds 1 when two neighbouring rows carry the same date, which over both months must happen
      // once, on the day with two noons.
      twice += (*rows)[i][kNight] == (*rows)[i - 1][kNight];
      EXPECT_NE((*rows)[i][kNight], "2024-12-12");
    }
  }
  EXPECT_EQ(twice, 1);
  // One more than the 30 days of September for the day with two noons, and one fewer than the 31
  // of December for the day with none.
  EXPECT_EQ(september.size(), 31u);
  EXPECT_EQ(december.size(), 30u);
  const std::vector<std::string> text = Succeeded({"--dark", "-18.14", "178.44", "2024", "12"});
  bool said = false;
  for (const std::string& line : text) {
    // The day is looked for at the start of the line and the reason at its end, so a note on the
    // wrong day does not pass.
    said = said || (line.starts_with("   11  ") &&
                    line.ends_with("no noon on this day in UT: the night before runs through it"));
  }
  EXPECT_TRUE(said);
  // Samoa went from 2011 December 29 to December 31.
  const std::vector<std::string> apia =
      Succeeded({"--tz", "Pacific/Apia", "--dark", "-13.8", "-171.8", "2011", "12"});
  // Counted, not just found, so that a skipped day written twice fails as well.
  EXPECT_EQ(std::count_if(apia.begin(), apia.end(),
                          [](const std::string& line) {
                            return line.starts_with("   30  ") &&
                                   line.ends_with("skipped by the clocks");
                          }),
            1);
}

TEST(NightsCommandTest, BadInputIsNamedWithItsRange) {
  // The refusal up to the value; the cases append the value in quotes as it was typed. 46 and -2.5
  // lie just past the two ends of the range.
  const std::string horizon =
      "the horizon must be a number from -2 to 45 (degrees of altitude: hills raise it, a sea "
      "seen from a height lowers it), not ";
  const std::string latitude =
      "the latitude must be a number from -90 to 90 (degrees, north positive), not ";
  // The case with five bad values expects all five messages from one run, in the order latitude,
  // year, horizon, twilight, zone, which is not the order in which they were typed. Even an empty
  // twilight is quoted back.
  const struct {
    std::vector<std::string> arguments;
    std::string messages;
  } refused[] = {
      {{"--horizon", "46", "--dark", "0", "0", "2024", "1"}, horizon + "\"46\"\n"},
      {{"--horizon", "hills", "--dark", "0", "0", "2024", "1"}, horizon + "\"hills\"\n"},
      {{"--horizon=-2.5", "--dark", "0", "0", "2024", "1"}, horizon + "\"-2.5\"\n"},
      {{"--twilight", "civil", "--dark", "0", "0", "2024", "1"},
       "the twilight must be astronomical or nautical, not \"civil\"\n"},
      {{"--tz", "Mars/Olympus", "--twilight", "", "--horizon", "x", "--dark", "95", "0", "2201",
        "1"},
       latitude + "\"95\"\nthe year must be between 1600 and 2200, not \"2201\"\n" + horizon +
           "\"x\"\nthe twilight must be astronomical or nautical, not \"\"\nunknown time zone "
           "\"Mars/Olympus\": give an IANA name such as Europe/Paris or America/New_York\n"},
      {{"--dark", "0", "0", "2023", "2", "29"},
       "February 29 is not a day of 2023, which is no leap year\n"},
      {{"--tz", "Pacific/Apia", "--dark", "-13.8", "-171.8", "2011", "12", "30"},
       "this day did not happen in Pacific/Apia: its clocks skipped it\n"},
  };
  for (const auto& c : refused) quelin_test::ExpectRefused(c.arguments, c.messages);
  // The options of --dark belong to it alone, and it takes four or five fields.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--horizon", "3", "--rise-set", "0", "0", "2024", "1", "1"},
        std::vector<std::string>{"--twilight", "nautical", "--phases", "2024"},
        std::vector<std::string>{"--dark", "0", "0", "2024"},
        std::vector<std::string>{"--dark", "0", "0", "2024", "1", "1", "1"},
        std::vector<std::string>{"--dark", "--precise", "0", "0", "2024", "1"}}) {
    const quelin_test::Outcome run = RunQuelin(arguments);
    // A wrong combination or number of arguments ends with status 2 and the usage text on the
    // error stream, in place of a message about one value.
    EXPECT_EQ(run.status, 2) << arguments.front();
    EXPECT_TRUE(run.err.starts_with("usage: ")) << run.err;
  }
}

TEST(NightsCommandTest, HelpSaysTheNightsAndTheirColumns) {
  // Help is read from the standard output, while the usage text for an unknown option, further
  // down, is read from the error stream.
  const std::string help = RunQuelin({"--help"}).out;
  for (const char* part :
       {"--dark LAT LON YEAR MONTH\n", "--dark LAT LON YEAR MONTH DAY\n", "transit (local noon)",
        "\"polar night\"", "\"no astronomical night\"", "--horizon DEG",
        "--twilight astronomical|nautical", kHeader, "--ics --dark LAT LON YEAR MONTH DAY\n"}) {
    // The parts that end in a line break also check that nothing follows that form on its line.
    EXPECT_TRUE(Has(help, part)) << part;
  }
  const std::string usage = RunQuelin({"--bogus"}).err;
  EXPECT_TRUE(Has(usage, "--dark LAT LON YEAR MONTH DAY |")) << usage;
}

}  // namespace
