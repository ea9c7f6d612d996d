// quelin --at as a person and a script see it: where the Moon stands for a
// place at one moment, in UT or a zone's civil time.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "RunQuelin.h"

namespace {

using quelin_test::Lines;
using quelin_test::Outcome;
using quelin_test::RunQuelin;

// Eleven columns. The plain lines have one figure more, the bright limb as seen, which is the
// difference of two columns: 251.80 - 29.04 = 222.76 degrees.
constexpr const char* kHeader =
    "time,altitude,apparent_altitude,azimuth,distance_km,diameter_arcmin,illuminated,"
    "bright_limb_angle,parallactic_angle,libration_longitude,libration_latitude";

// A failed check here does not stop the test, so callers still receive the lines and must mind how
// many there are. The list must not be empty, since its last argument labels a failure.
std::vector<std::string> Succeeded(const std::vector<std::string>& arguments) {
  const Outcome run = RunQuelin(arguments);
  EXPECT_EQ(run.status, 0) << arguments.back();
  EXPECT_EQ(run.err, "") << arguments.back();
  return Lines(run.out);
}

// The one row of a --csv --at run, after its header.
std::string RowOf(std::vector<std::string> arguments) {
  // The list is a copy, so the caller's own arguments stay without --csv.
  arguments.insert(arguments.begin(), "--csv");
  const std::vector<std::string> lines = Succeeded(arguments);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines.at(0), kHeader);
  // A wrong number of lines gives an empty text, so a comparison in the caller fails without
  // reading a row that is not there.
  return lines.size() == 2 ? lines[1] : "";
}

// The row without its time.
std::string FiguresOf(const std::string& row) {
  // The comma stays at the front of the result. The time itself contains none, so the first comma
  // ends it in UT and in a zone's time alike; a text without a comma makes substr throw.
  return row.substr(row.find(','));
}

TEST(SightCommandTest, AFigureALineWithItsUnit) {
  // The evening crescent over Paris: low in the south-west, lit from the
  // lower right.
  EXPECT_EQ(
      Succeeded({"--at", "48.85", "2.35", "2024", "1", "14", "18"}),
      (std::vector<std::string>{
          "time                2024-01-14 18:00 UT",
          "altitude               17.41 degrees (no refraction)",
          "apparent altitude      17.46 degrees (refraction at 1010 hPa and 10 C)",
          "azimuth               226.17 degrees (from north through east)",
          "distance              363499 km (centre to centre)",
          "diameter               33.04 arcmin (seen from here)",
          "illuminated            14.69 percent",
          "bright limb angle     251.80 degrees (from the north point of the disc through east)",
          "parallactic angle      29.04 degrees",
          "bright limb as seen   222.76 degrees (from the top of the disc, counter-clockwise)",
          "libration longitude     1.79 degrees",
          "libration latitude      4.30 degrees",
      }));
  // Near the North Pole, under the horizon.
  const std::vector<std::string> polar = Succeeded({"--at", "89.9", "-120", "2024", "6", "1", "0"});
  // The twelve lines shown above and one more, the remark about the horizon.
  ASSERT_EQ(polar.size(), 13u);
  EXPECT_EQ(polar[1], "altitude               -3.17 degrees (no refraction)");
  // The refraction is applied below the horizon as well: it lifts the Moon by 0.57 degrees here,
  // and both altitudes remain negative.
  EXPECT_EQ(polar[2], "apparent altitude      -2.60 degrees (refraction at 1010 hPa and 10 C)");
  EXPECT_EQ(polar.back(), "the Moon is below the horizon");
}

TEST(SightCommandTest, CsvGivesOneRowInFixedDecimals) {
  // The same moment as the plain lines above, which round these values: 17.407968 appears there as
  // 17.41 and 363499.057 as 363499. Zeros at the end are kept, as in 4.301200.
  EXPECT_EQ(RowOf({"--at", "48.85", "2.35", "2024", "1", "14", "18"}),
            "2024-01-14T18:00:00Z,17.407968,17.460710,226.166794,363499.057,33.0416,14.6863,"
            "251.799211,29.042556,1.790999,4.301200");
  // Time, three angles with six decimals, distance with three, diameter and lit percentage with
  // four each, and four more angles with six: eleven fields. regex_match has to cover the whole
  // row, so an exponent or a "nan" in any field fails.
  const std::regex shape(
      "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ(,-?\\d+\\.\\d{6}){3},\\d+\\.\\d{3},\\d+\\.\\d{4},"
      "\\d+\\.\\d{4}(,-?\\d+\\.\\d{6}){4}");
  // These lie at or near the limits: a place close to the South Pole, both ends of the longitudes,
  // a latitude of -0, and the first and last years. Hour 24 of 2200 December 31 is already the
  // first moment of 2201, a year that may not be typed.
  for (const std::vector<std::string>& at :
       {std::vector<std::string>{"-33.87", "151.21", "2024", "1", "14", "9.25"},
        {"-89.9", "75", "2031", "7", "3", "12"},
        {"0", "-180", "1600", "1", "1", "0"},
        {"-0", "180", "2200", "12", "31", "24"}}) {
    std::vector<std::string> arguments{"--at"};
    arguments.insert(arguments.end(), at.begin(), at.end());
    EXPECT_TRUE(std::regex_match(RowOf(arguments), shape)) << at[0];
  }
}

// The time is rounded to the second: 21.5125 h is 21 h and 30.75 minutes, or 21:30:45.
TEST(SightCommandTest, TheMomentIsThatOfTheOtherForms) {
  // The lit percentage is the precise phase of the same moment.
  const std::vector<std::string> precise =
      Succeeded({"--csv", "--precise", "2024", "1", "14", "18"});
  ASSERT_EQ(precise.size(), 2u);
  // 14.6862734 rounds to the 14.6863 of the --at row. The comma in front ties the match to the
  // start of a field, so digits inside another number cannot satisfy it.
  EXPECT_NE(precise[1].find(",14.6862734"), std::string::npos) << precise[1];
  EXPECT_NE(RowOf({"--at", "48.85", "2.35", "2024", "1", "14", "18"}).find(",14.6863,"),
            std::string::npos);
  // Hour 24 is the next day's midnight, 29 February included.
  EXPECT_EQ(RowOf({"--at", "48.85", "2.35", "2024", "2", "28", "24"}),
            RowOf({"--at", "48.85", "2.35", "2024", "2", "29", "0"}));
  // Fractions of an hour to the second.
  EXPECT_TRUE(RowOf({"--at", "48.85", "2.35", "2024", "2", "29", "21.5125"})
                  .starts_with("2024-02-29T21:30:45Z,"));
}

TEST(SightCommandTest, WithAZoneTheTimeIsItsCivilTime) {
  const std::string ut = RowOf({"--at", "40.71", "-74.01", "2024", "1", "14", "18"});
  const std::string newYork =
      RowOf({"--tz", "America/New_York", "--at", "40.71", "-74.01", "2024", "1", "14", "13"});
  EXPECT_TRUE(newYork.starts_with("2024-01-14T13:00:00-05:00,")) << newYork;
  // 13:00 at five hours behind UT is 18:00 UT. It is one instant, so every figure must agree to
  // the last digit and only the text of the time differs.
  EXPECT_EQ(FiguresOf(newYork), FiguresOf(ut));
  // Summer time; a time the clocks showed twice is the first of the two.
  EXPECT_TRUE(RowOf({"--tz", "Europe/Paris", "--at", "48.85", "2.35", "2024", "7", "1", "12"})
                  .starts_with("2024-07-01T12:00:00+02:00,"));
  const std::string twice =
      RowOf({"--tz", "Europe/Paris", "--at", "48.85", "2.35", "2024", "10", "27", "2.5"});
  EXPECT_TRUE(twice.starts_with("2024-10-27T02:30:00+02:00,")) << twice;
  // At +02:00 the first 02:30 is 00:30 UT, hence the 0.5 here. The second one, at +01:00, would be
  // 01:30 UT and give other figures.
  EXPECT_EQ(FiguresOf(twice),
            FiguresOf(RowOf({"--at", "48.85", "2.35", "2024", "10", "27", "0.5"})));
  // The plain lines name the zone by its abbreviation where the CSV row has the offset.
  EXPECT_EQ(
      Succeeded({"--tz", "Europe/Paris", "--at", "48.85", "2.35", "2024", "1", "14", "19"}).at(0),
      "time                2024-01-14 19:00 CET");
}

TEST(SightCommandTest, BadInputIsNamedWithItsRange) {
  struct Case {
    std::vector<std::string> arguments;
    std::string messages;
  };
  // The beginnings shared by several cases. Each case adds the refused text in quotes and a line
  // break, which makes the blank in "12 " visible.
  const std::string latitude =
      "the latitude must be a number from -90 to 90 (degrees, north positive), not ";
  const std::string time = "the time must be a number from 0 to 24 (hours), not ";
  // This form reads numbers more strictly than the classic one: an exponent is refused, and the
  // value is quoted as it was typed. Several bad values give one message each in the order of the
  // arguments, as with latitude 95, month 13 and time 25. In the last case the clocks went from
  // 02:00 straight to 03:00, so 02:30 has no instant to compute.
  const Case cases[] = {
      {{"--at", "90.5", "0", "2024", "1", "1", "0"}, latitude + "\"90.5\"\n"},
      {{"--at", "0", "west", "2024", "1", "1", "0"},
       "the longitude must be a number from -180 to 180 (degrees, east positive), not "
       "\"west\"\n"},
      {{"--at", "0", "0", "2024", "1", "1", "24.5"}, time + "\"24.5\"\n"},
      {{"--at", "0", "0", "2024", "1", "1", "-1"}, time + "\"-1\"\n"},
      {{"--at", "0", "0", "2024", "1", "1", "noon"}, time + "\"noon\"\n"},
      {{"--at", "0", "0", "2024", "1", "1", "12 "}, time + "\"12 \"\n"},
      // Plain numbers, as the help says: no exponent.
      {{"--at", "0", "0", "2024", "1", "1", "1e1"}, time + "\"1e1\"\n"},
      {{"--at", "4.5e1", "0", "2024", "1", "1", "0"}, latitude + "\"4.5e1\"\n"},
      {{"--at", "0", "0", "2024", "1", "1", "1.2.3"}, time + "\"1.2.3\"\n"},
      {{"--at", "0", "0", "2024", "1", "1", "."}, time + "\".\"\n"},
      {{"--at", "0", "0", "2201", "1", "1", "0"},
       "the year must be between 1600 and 2200, not \"2201\"\n"},
      {{"--at", "0", "0", "2023", "2", "29", "0"},
       "February 29 is not a day of 2023, which is no leap year\n"},
      {{"--at", "95", "0", "2024", "13", "1", "25"},
       latitude + "\"95\"\nthe month must be between 1 and 12, not \"13\"\n" + time + "\"25\"\n"},
      {{"--tz", "Mars/Olympus", "--at", "0", "0", "2024", "1", "1", "0"},
       "unknown time zone \"Mars/Olympus\": give an IANA name such as Europe/Paris or "
       "America/New_York\n"},
      {{"--tz", "Europe/Paris", "--at", "48.85", "2.35", "2024", "3", "31", "2.5"},
       "02:30 on 2024-03-31 did not happen in Europe/Paris: its clocks skipped it\n"},
  };
  for (const Case& c : cases) quelin_test::ExpectRefused(c.arguments, c.messages);
}

TEST(SightCommandTest, ArgumentsOfNoFormAreAUsageError) {
  // --at takes two values and needs four fields besides. The first list leaves three, the second
  // five, and the third ends before the longitude.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--at", "48.85", "2.35", "2024", "1", "14"},
           {"--at", "48.85", "2.35", "2024", "1", "14", "18", "0"},
           {"--at", "48.85"},
           {"--precise", "--at", "48.85", "2.35", "2024", "1", "14", "18"},
           {"--month", "--at", "48.85", "2.35", "2024", "1"},
           {"--at", "48.85", "2.35", "--at", "48.85", "2.35", "2024", "1", "14", "18"}}) {
    const Outcome run = RunQuelin(arguments);
    EXPECT_EQ(run.status, 2) << arguments.size();
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("usage: quelin")) << run.err;
  }
  // A western longitude after --at is its value, not an option.
  EXPECT_EQ(RunQuelin({"--at", "-33.9", "-70.6", "2024", "1", "14", "18"}).status, 0);
}

// "--" ends the options in every form, between an option and its values
// too; a number after it is a field whatever its sign.
TEST(SightCommandTest, TheEndOfTheOptionsMayComeBeforeAnOptionsValues) {
  const std::vector<std::string> expected =
      quelin_test::Succeeded({"--at", "-33.87", "151.21", "2024", "1", "14", "9.25"});
  // Without this, runs that all print nothing would count as equal.
  ASSERT_FALSE(expected.empty());
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--at", "--", "-33.87", "151.21", "2024", "1", "14", "9.25"},
           {"--at", "-33.87", "151.21", "--", "2024", "1", "14", "9.25"},
           {"--", "2024", "1", "14", "9.25", "--at", "-33.87", "151.21"}}) {
    const Outcome run = RunQuelin(arguments);
    // In this list "--" comes first, so all seven arguments after it are fields. In the other two
    // it stands after --at, which has already been read as an option and still gets its two
    // values.
    if (arguments.front() == "--") {
      // After "--", --at is a field: five fields and a place fit no form.
      EXPECT_EQ(run.status, 2);
      continue;
    }
    EXPECT_EQ(run.status, 0) << arguments[1];
    EXPECT_EQ(quelin_test::Lines(run.out), expected) << arguments[1];
  }
  // The same rule for the other option that takes a place, with a latitude whose minus sign could
  // pass for an option.
  EXPECT_EQ(quelin_test::Succeeded({"--rise-set", "--", "-33.87", "151.21", "2024", "1", "14"}),
            quelin_test::Succeeded({"--rise-set", "-33.87", "151.21", "2024", "1", "14"}));
}

TEST(SightCommandTest, HelpSaysTheFormAndTheTilt) {
  const Outcome run = RunQuelin({"--help"});
  for (const char* part : {"--at LAT LON YEAR MONTH DAY TIME", kHeader, "Saemundsson", "1010 hPa",
                           "bright_limb_angle minus parallactic_angle", "below the horizon",
                           "topocentric", "libration"}) {
    // The CSV header has no blanks, so it is found only if the help prints it unbroken; the
    // phrases with blanks may wrap anywhere.
    EXPECT_NE(quelin_test::Unwrapped(run.out).find(part), std::string::npos) << part;
  }
}

}  // namespace
