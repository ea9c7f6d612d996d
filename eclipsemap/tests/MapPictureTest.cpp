// The map of 2027 August 2 painted and measured: the path where the path
// is, the sea where there is none, the place of --at where it stands; the
// SVG with its title; and the program as quelin runs it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Coastlines.h"
#include "EclipseOfDay.h"
#include "MapPicture.h"
#include "RunQuelin.h"

namespace {

using eclipsemap::PositionOnMap;

const quelin::TracedEclipse& Traced() {
  static const quelin::TracedEclipse traced =
      quelin::TraceEclipseOfDay({2027, 8, 2}, ephemeris::precise::GroundPlace{25.69, 32.64},
                                std::nullopt)
          .value();
  return traced;
}

QImage Painted() {
  const auto shores =
      eclipsemap::ReadCoastlines(eclipsemap::kLowResolutionCoastlines, {{1}, 0}).value();
  const std::string png = eclipsemap::RenderPng(Traced(), shores);
  return QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
}

QColor At(const QImage& image, double latitude, double longitude) {
  const auto p = PositionOnMap(Traced(), latitude, longitude);
  EXPECT_TRUE(p.has_value()) << latitude << " " << longitude;
  return p ? image.pixelColor(static_cast<int>(p->x), static_cast<int>(p->y)) : QColor();
}

bool Reddish(const QColor& c) {
  return c.red() > c.green() + 40 && c.red() > c.blue() + 40;
}

TEST(MapPictureTest, ThePathIsWhereItRunsAndTheSeaWhereItDoesNot) {
  const QImage image = Painted();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), eclipsemap::kMapWidth);
  EXPECT_EQ(image.height(), eclipsemap::kMapHeight);
  // Off the globe: the paper.
  EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 255, 255));
  // On the path, a minute of it in the Red Sea region and over the
  // Atlantic, halfway between the central line and a limit: the path's red.
  int onPath = 0;
  for (const auto& minute : Traced().path.minutes) {
    if (minute.instant.UniversalJulianDay() < Traced().eclipse.greatest.UniversalJulianDay() - 0.05)
      continue;
    const auto& limit = Traced().path.northernLimit.front();
    // The limit point nearest in time.
    const ephemeris::precise::PathPoint* nearest = &limit.front();
    for (const auto& p : limit) {
      if (std::fabs(p.instant.UniversalJulianDay() - minute.instant.UniversalJulianDay()) <
          std::fabs(nearest->instant.UniversalJulianDay() - minute.instant.UniversalJulianDay())) {
        nearest = &p;
      }
    }
    const double latitude = (minute.place.latitude + nearest->place.latitude) / 2;
    const double longitude = (minute.place.longitude + nearest->place.longitude) / 2;
    EXPECT_TRUE(Reddish(At(image, latitude, longitude))) << latitude << " " << longitude;
    if (++onPath == 20) break;
  }
  EXPECT_EQ(onPath, 20);
  // Far from it, in the Indian Ocean and the Atlantic: the sea.
  for (const auto& [latitude, longitude] : {std::pair{-20.0, 70.0}, std::pair{5.0, -20.0}}) {
    const QColor sea = At(image, latitude, longitude);
    EXPECT_GT(sea.blue(), sea.red()) << latitude << " " << longitude;
  }
  // Luxor's cross, blue over the path.
  const QColor place = At(image, 25.69, 32.64);
  EXPECT_GT(place.blue(), 150);
  EXPECT_LT(place.red(), 80);
}

TEST(MapPictureTest, TheSvgHasTheTitleAndItsWordsAsText) {
  const std::string svg = eclipsemap::RenderSvg(Traced(), {});
  EXPECT_NE(svg.find("<title>Total solar eclipse of 2027-08-02</title>"), std::string::npos);
  EXPECT_NE(svg.find(">Total solar eclipse of 2027-08-02</text>"), std::string::npos);
  EXPECT_NE(svg.find("25.69\u00b0 N, 32.64\u00b0 E: total for 6 min 20 s"), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 1600 1800\""), std::string::npos);
}

TEST(MapPictureTest, QuelinHasTheMapDrawnAndRefusesWhatHasNone) {
  const quelin_test::TemporaryFile file;
  const std::string png = file.path() + ".png";
  const quelin_test::Outcome drawn =
      quelin_test::RunQuelin({"--eclipse-path", "2024-04-08", "--output", png});
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(drawn.err, "");
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(png.c_str());
  EXPECT_TRUE(bytes.starts_with("\x89PNG\r\n\x1a\n"));

  const std::string none = file.path() + "-partial.svg";
  quelin_test::ExpectRefused({"--eclipse-path", "2025-03-29", "--output", none},
                             "the eclipse of the Sun of 2025-03-29 is partial: it has no path of "
                             "totality or annularity\n");
  EXPECT_FALSE(std::ifstream(none).good());
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArguments = 1;
  QGuiApplication application(qtArguments, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
