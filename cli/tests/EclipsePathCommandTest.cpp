// quelin --eclipse-path as a script and a viewer read it: one feature a
// line, each named; the same as KML; refusals that name what there is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "RunQuelin.h"

namespace {

using quelin_test::Outcome;
using quelin_test::RunQuelin;
using quelin_test::Succeeded;
using quelin_test::TemporaryFile;

// How many features of each name, and the line of the first.
struct Named {
  std::map<std::string, int> counts;
  std::map<std::string, std::string> first;
};

Named FeaturesOf(const std::vector<std::string>& lines) {
  const std::regex name("\"properties\":\\{\"name\":\"([^\"]+)\"");
  Named named;
  for (const std::string& line : lines) {
    std::smatch match;
    if (!std::regex_search(line, match, name)) continue;
    if (named.counts[match[1]]++ == 0) named.first[match[1]] = line;
  }
  return named;
}

TEST(EclipsePathCommandTest, TheGeoJsonNamesEveryFeature) {
  const std::vector<std::string> lines = Succeeded({"--eclipse-path", "2027-08-02"});
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(),
            "{\"type\":\"FeatureCollection\",\"name\":\"Total solar eclipse of 2027-08-02\","
            "\"features\":[");
  EXPECT_EQ(lines.back(), "]}");
  const Named named = FeaturesOf(lines);
  for (const char* once :
       {"central line", "northern limit", "southern limit", "path", "greatest eclipse",
        "greatest duration", "northern limit of the partial eclipse",
        "southern limit of the partial eclipse"}) {
    EXPECT_EQ(named.counts.count(once) ? named.counts.at(once) : 0, 1) << once;
  }
  // 08:34 to 11:58 UT, the umbra's passage over the Earth.
  EXPECT_GT(named.counts.at("central point"), 200);
  EXPECT_EQ(named.counts.count("place"), 0u);
  // 25.50 N, 33.20 E (the canon: 25.5 N, 33.2 E), to a tenth of a metre.
  EXPECT_TRUE(std::regex_match(
      named.first.at("greatest eclipse"),
      std::regex(
          "\\{\"type\":\"Feature\",\"properties\":\\{\"name\":\"greatest eclipse\",\"time\":"
          "\"2027-08-02T10:06:34Z\",\"magnitude\":1\\.0791,\"duration_s\":382\\.5,\"width_km\":"
          "257\\.6,\"sun_altitude\":81\\.7\\},\"geometry\":\\{\"type\":\"Point\",\"coordinates\":"
          "\\[33\\.19\\d{4},25\\.50\\d{4}\\]\\}\\},")))
      << named.first.at("greatest eclipse");
  EXPECT_TRUE(named.first.at("path").find("\"geometry\":{\"type\":\"Polygon\"") !=
              std::string::npos);
  EXPECT_TRUE(named.first.at("central point")
                  .starts_with("{\"type\":\"Feature\",\"properties\":{\"name\":\"central "
                               "point\",\"time\":\"2027-08-02T08:"));
}

// The hybrid eclipse of 2023 April 20 ends past the antimeridian; each
// minute says whether it is total or annular there: annular only in the
// last minutes, before sunset.
TEST(EclipsePathCommandTest, AHybridPathIsCutAtTheAntimeridianAndSaysItsKinds) {
  const std::vector<std::string> lines = Succeeded({"--eclipse-path", "2023-04-20"});
  const Named named = FeaturesOf(lines);
  EXPECT_TRUE(named.first.at("central line").find("MultiLineString") != std::string::npos);
  EXPECT_TRUE(named.first.at("path").find("MultiPolygon") != std::string::npos);
  const auto count = [&](const std::string& kind) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find("\"name\":\"central point\"") != std::string::npos &&
             line.find("\"kind\":\"" + kind + "\"") != std::string::npos;
    });
  };
  EXPECT_GT(count("annular"), 0);
  EXPECT_GT(count("total"), 100);
  EXPECT_EQ(count("annular") + count("total"), named.counts.at("central point"));
}

TEST(EclipsePathCommandTest, AtAPlaceItsOwnEclipseIsAFeatureToo) {
  const Named named =
      FeaturesOf(Succeeded({"--eclipse-path", "2024-04-08", "--at", "32.78", "-96.80"}));
  ASSERT_EQ(named.counts.at("place"), 1);
  EXPECT_EQ(named.first.at("place"),
            "{\"type\":\"Feature\",\"properties\":{\"name\":\"place\",\"kind\":\"total\","
            "\"magnitude\":1.0144,\"obscuration\":1.0000,\"c1\":\"2024-04-08T17:23:13Z\",\"c2\":"
            "\"2024-04-08T18:40:38Z\",\"greatest\":\"2024-04-08T18:42:32Z\",\"c3\":\"2024-04-"
            "08T18:44:26Z\",\"c4\":\"2024-04-08T20:02:34Z\",\"duration_s\":228.8,\"sun_altitude\":"
            "64.6,\"sun_azimuth\":187.9},\"geometry\":{\"type\":\"Point\",\"coordinates\":[-96."
            "800000,32.780000]}}");
}

TEST(EclipsePathCommandTest, TheFileOfOutputIsGeoJsonOrKmlByItsEnding) {
  const TemporaryFile geojson;
  const std::string json = geojson.path() + ".geojson";
  const Outcome written = RunQuelin({"--eclipse-path", "2026-08-12", "--output", json});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  std::ifstream file(json);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, RunQuelin({"--eclipse-path", "2026-08-12"}).out);
  std::remove(json.c_str());

  const std::string kml = geojson.path() + ".KML";  // its kind told by its ending in any case
  ASSERT_EQ(RunQuelin({"--eclipse-path", "2026-08-12", "--output=" + kml}).status, 0);
  std::ifstream kmlFile(kml);
  const std::string kmlText((std::istreambuf_iterator<char>(kmlFile)),
                            std::istreambuf_iterator<char>());
  std::remove(kml.c_str());
  EXPECT_TRUE(
      kmlText.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\""
                          "http://www.opengis.net/kml/2.2\">\n<Document>\n<name>Total "
                          "solar eclipse of 2026-08-12</name>"));
  EXPECT_NE(kmlText.find("<Placemark><name>path</name><styleUrl>#path</styleUrl>"),
            std::string::npos);
  EXPECT_TRUE(kmlText.ends_with("</Document>\n</kml>\n"));
}

TEST(EclipsePathCommandTest, WhatHasNoPathIsRefusedAndNamed) {
  struct Case {
    std::vector<std::string> arguments;
    std::string messages;
  };
  const Case cases[] = {
      {{"--eclipse-path", "2025-03-29"},
       "the eclipse of the Sun of 2025-03-29 is partial: it has no path of totality or "
       "annularity\n"},
      {{"--eclipse-path", "2027-08-03"},
       "no eclipse of the Sun is greatest on 2027-08-03 (UT); the nearest is the total one of "
       "2027-08-02\n"},
      {{"--eclipse-path", "2027-8-2"}, "the date must be YYYY-MM-DD, not \"2027-8-2\"\n"},
      {{"--eclipse-path", "2027-02-29"},
       "February 29 is not a day of 2027, which is no leap year in the date \"2027-02-29\"\n"},
      {{"--eclipse-path", "2201-01-01"},
       "the year must be between 1600 and 2200, not \"2201\" in the date \"2201-01-01\"\n"},
      {{"--eclipse-path", "2027-08-02", "--output", "path.txt"},
       "the path's file must end in .geojson, .json, .kml, .svg or .png, not \"path.txt\"\n"},
      {{"--eclipse-path", "x", "--at", "91", "0", "--output", "p.gpx"},
       "the date must be YYYY-MM-DD, not \"x\"\n"
       "the latitude must be a number from -90 to 90 (degrees, north positive), not \"91\"\n"
       "the path's file must end in .geojson, .json, .kml, .svg or .png, not \"p.gpx\"\n"},
  };
  for (const Case& c : cases) quelin_test::ExpectRefused(c.arguments, c.messages);
  const TemporaryFile folder;
  const Outcome unwritable = RunQuelin(
      {"--eclipse-path", "2027-08-02", "--output", folder.path() + "/no/such/path.geojson"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err, "");
  EXPECT_EQ(unwritable.out, "");

  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--eclipse-path"},
           {"--eclipse-path", "2027-08-02", "2027-08-03"},
           {"--csv", "--eclipse-path", "2027-08-02"},
           {"--tz", "Europe/Madrid", "--eclipse-path", "2027-08-02"},
           {"--height", "10", "--eclipse-path", "2027-08-02"}}) {
    const Outcome run = RunQuelin(arguments);
    EXPECT_EQ(run.status, 2) << arguments.size();
    EXPECT_TRUE(run.err.starts_with("usage: quelin")) << run.err;
  }
}

}  // namespace
