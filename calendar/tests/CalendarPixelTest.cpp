// The calendar's Moons measured in the rendered pages, pixel by pixel: each
// disc's lit area against PyEphem's lit fraction, and the direction from
// its dark part to its lit part against PyEphem's bright limb (the stored
// table of calendar/tests/data), with and without a place, north and south
// of the equator, in PNG files and in PDF pages rendered by pdftoppm; and
// each night's bar against its dark hours.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "RunQuelin.h"
#include "ScratchHome.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using quelin::testing::TempDir;

constexpr double kLitFractionTolerance = 0.02;  // two percentage points
constexpr double kDirectionTolerance = 5;       // degrees
// Below this lit (or dark) share the direction between the parts is a few
// pixels' worth: the disc is all one colour.
constexpr double kLeastShareForDirection = 0.03;
constexpr int kLeastDiscPixels = 2000;  // a disc is far larger than any glyph
constexpr double kMostResidual = 24;    // colour distance from the paper-and-Moon mixes
constexpr int kDpi = 150;
constexpr double kDegrees = 180 / std::numbers::pi;

// The three colours every Moon pixel is a mix of: the paper, and the Moon's
// dark and lit parts, as the page's picture of the Moon shows them.
struct Rgb {
  double r, g, b;
};
constexpr Rgb kPaper{255, 255, 255};
constexpr Rgb kDark{0x3b, 0x42, 0x52};
constexpr Rgb kLit{0xf2, 0xdb, 0x8a};

// How much of a pixel is dark Moon and lit Moon, and how far its colour
// lies from every such mix (least squares over the three channels).
struct Mix {
  double dark = 0;
  double lit = 0;
  double residual = 0;
};

Mix MixOf(QRgb pixel) {
  const double p[3] = {qRed(pixel) - kPaper.r, qGreen(pixel) - kPaper.g, qBlue(pixel) - kPaper.b};
  const double d[3] = {kDark.r - kPaper.r, kDark.g - kPaper.g, kDark.b - kPaper.b};
  const double l[3] = {kLit.r - kPaper.r, kLit.g - kPaper.g, kLit.b - kPaper.b};
  double dd = 0, ll = 0, dl = 0, pd = 0, pl = 0;
  for (int i = 0; i < 3; ++i) {
    dd += d[i] * d[i];
    ll += l[i] * l[i];
    dl += d[i] * l[i];
    pd += p[i] * d[i];
    pl += p[i] * l[i];
  }
  const double det = dd * ll - dl * dl;
  Mix mix;
  mix.dark = (pd * ll - pl * dl) / det;
  mix.lit = (pl * dd - pd * dl) / det;
  double squares = 0;
  for (int i = 0; i < 3; ++i) {
    const double off = p[i] - mix.dark * d[i] - mix.lit * l[i];
    squares += off * off;
  }
  mix.residual = std::sqrt(squares);
  return mix;
}

struct Disc {
  double x = 0, y = 0;  // centre, pixels
  double radius = 0;
  double litFraction = 0;
  double brightLimbFromTop = 0;  // degrees from up towards the left
  double darkShare = 0;
};

// The discs of a page in reading order: the connected areas of Moon
// colours, each measured within its bounding box.
std::vector<Disc> MeasureDiscs(const QImage& page) {
  const int width = page.width();
  const int height = page.height();
  std::vector<Mix> mixes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<char> moon(mixes.size(), 0);
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      mixes[i] = MixOf(line[x]);
      moon[i] = mixes[i].residual < kMostResidual && mixes[i].dark + mixes[i].lit > 0.5;
    }
  }
  std::vector<Disc> discs;
  std::vector<char> seen(moon.size(), 0);
  std::vector<std::size_t> stack;
  for (std::size_t start = 0; start < moon.size(); ++start) {
    if (!moon[start] || seen[start]) continue;
    int left = width, right = 0, top = height, bottom = 0, count = 0;
    stack.assign(1, start);
    seen[start] = 1;
    while (!stack.empty()) {
      const std::size_t i = stack.back();
      stack.pop_back();
      const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      ++count;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const std::size_t n = static_cast<std::size_t>(ny) * width + nx;
        if (moon[n] && !seen[n]) {
          seen[n] = 1;
          stack.push_back(n);
        }
      }
    }
    // A disc: large, as wide as high, and filling its box as a circle does.
    const double boxWidth = right - left + 1, boxHeight = bottom - top + 1;
    if (count < kLeastDiscPixels || std::fabs(boxWidth / boxHeight - 1) > 0.1 ||
        std::fabs(count / (boxWidth * boxHeight) - std::numbers::pi / 4) > 0.05) {
      continue;
    }
    // Within the box and its edge pixels, every pixel counts by its mix.
    double dark = 0, lit = 0, darkX = 0, darkY = 0, litX = 0, litY = 0;
    for (int y = std::max(top - 2, 0); y <= std::min(bottom + 2, height - 1); ++y) {
      for (int x = std::max(left - 2, 0); x <= std::min(right + 2, width - 1); ++x) {
        const Mix& mix = mixes[static_cast<std::size_t>(y) * width + x];
        if (mix.residual >= kMostResidual) continue;
        const double d = std::clamp(mix.dark, 0.0, 1.0), l = std::clamp(mix.lit, 0.0, 1.0);
        dark += d, lit += l;
        darkX += d * x, darkY += d * y, litX += l * x, litY += l * y;
      }
    }
    Disc disc;
    disc.x = (left + right) / 2.0;
    disc.y = (top + bottom) / 2.0;
    disc.radius = (boxWidth + boxHeight) / 4;
    disc.litFraction = lit / (dark + lit);
    disc.darkShare = dark / (dark + lit);
    if (lit > 0 && dark > 0) {
      const double vx = litX / lit - darkX / dark, vy = litY / lit - darkY / dark;
      disc.brightLimbFromTop = std::fmod(std::atan2(-vx, -vy) * kDegrees + 360, 360);
    }
    discs.push_back(disc);
  }
  // Rows first: the Moons of a row are drawn at one height, which their
  // edge pixels may shift by a pixel or two.
  std::sort(discs.begin(), discs.end(), [](const Disc& a, const Disc& b) { return a.y < b.y; });
  for (auto row = discs.begin(); row != discs.end();) {
    const auto end =
        std::find_if(row, discs.end(), [&](const Disc& d) { return d.y - row->y > d.radius; });
    std::sort(row, end, [](const Disc& a, const Disc& b) { return a.x < b.x; });
    row = end;
  }
  return discs;
}

// How much dark Moon and lit Moon the pixels within a radius of a centre
// hold, in pixels' worth.
struct Shares {
  double dark = 0;
  double lit = 0;
};

Shares SharesWithin(const QImage& page, double cx, double cy, double radius) {
  Shares shares;
  for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius) + 1; ++y) {
    for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius) + 1; ++x) {
      if (x < 0 || y < 0 || x >= page.width() || y >= page.height()) continue;
      if (std::hypot(x - cx, y - cy) > radius) continue;
      const Mix mix = MixOf(page.pixel(x, y));
      if (mix.residual >= kMostResidual) continue;
      shares.dark += std::clamp(mix.dark, 0.0, 1.0);
      shares.lit += std::clamp(mix.lit, 0.0, 1.0);
    }
  }
  return shares;
}

double AngleBetween(double a, double b) {
  const double gap = std::fabs(std::fmod(a - b + 540, 360) - 180);
  return gap;
}

// How a day's Moon looks, as the reference table has it.
struct ReferenceDisc {
  int day = 0;
  double litFraction = 0;
  double brightLimbFromTop = 0;  // degrees from up towards the left
};

// The table's months by name, each day in order.
std::map<std::string, std::vector<ReferenceDisc>> ReadReference() {
  std::map<std::string, std::vector<ReferenceDisc>> months;
  std::ifstream in(CALENDAR_DISCS_REFERENCE);
  EXPECT_TRUE(in) << CALENDAR_DISCS_REFERENCE;
  std::string line;
  while (std::getline(in, line) && line.starts_with('#')) {
  }  // the comments, then the header
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string month, day, julianDay, lit, angle;
    std::getline(row, month, ',');
    std::getline(row, day, ',');
    std::getline(row, julianDay, ',');
    std::getline(row, lit, ',');
    std::getline(row, angle, ',');
    months[month].push_back({std::stoi(day), std::stod(lit), std::stod(angle)});
  }
  return months;
}

const std::vector<ReferenceDisc>& ReferenceMonth(const std::string& name) {
  static const std::map<std::string, std::vector<ReferenceDisc>> months = ReadReference();
  const auto found = months.find(name);
  EXPECT_NE(found, months.end()) << name << " is not in " << CALENDAR_DISCS_REFERENCE;
  static const std::vector<ReferenceDisc> none;
  return found == months.end() ? none : found->second;
}

// Every disc of the page is the reference's Moon of its day.
void ExpectDiscsAsReference(const QImage& page, const std::string& month, const std::string& what) {
  ASSERT_FALSE(page.isNull()) << what;
  const std::vector<ReferenceDisc>& reference = ReferenceMonth(month);
  const std::vector<Disc> discs = MeasureDiscs(page.convertToFormat(QImage::Format_RGB32));
  ASSERT_EQ(discs.size(), reference.size()) << what;
  for (std::size_t i = 0; i < discs.size(); ++i) {
    const ReferenceDisc& peer = reference[i];
    const std::string day = what + ", day " + std::to_string(peer.day);
    EXPECT_NEAR(discs[i].litFraction, peer.litFraction, kLitFractionTolerance) << day;
    if (peer.litFraction > kLeastShareForDirection &&
        peer.litFraction < 1 - kLeastShareForDirection) {
      EXPECT_LE(AngleBetween(discs[i].brightLimbFromTop, peer.brightLimbFromTop),
                kDirectionTolerance)
          << day << ": measured " << discs[i].brightLimbFromTop << ", PyEphem "
          << peer.brightLimbFromTop;
    }
  }
}

class CalendarPixelTest : public ::testing::Test {
 protected:
  TempDir scratch;
  quelin::testing::ScratchHome home{scratch.path()};
};

struct MonthCase {
  const char* what;
  const char* reference;  // the month's name in the reference table
  int year;
  int month;
  std::vector<std::string> options;
};

const MonthCase kMonths[] = {
    {"north up, UT", "ut-2025-01", 2025, 1, {}},
    {"north up, a zone, weeks from Sunday",
     "new-york-2024-02",
     2024,
     2,
     {"--tz", "America/New_York", "--week", "sunday"}},
    {"Paris", "paris-2025-03", 2025, 3, {"--at", "48.85", "2.35", "--tz", "Europe/Paris"}},
    {"Sydney", "sydney-2025-03", 2025, 3, {"--at", "-33.87", "151.21", "--tz", "Australia/Sydney"}},
    {"Tromso in the polar night, on letter paper",
     "tromso-2025-12",
     2025,
     12,
     {"--at", "69.65", "18.96", "--hour", "18:30", "--paper", "letter"}},
    // 30 December 2011 did not happen in Samoa: no Moon is drawn for it,
    // and the reference has none.
    {"Apia, the day the clocks skipped",
     "apia-2011-12",
     2011,
     12,
     {"--at", "-13.83", "-171.76", "--tz", "Pacific/Apia"}},
};

TEST_F(CalendarPixelTest, EveryDiscOfAPngIsTheReferencesMoon) {
  for (const MonthCase& c : kMonths) {
    const fs::path png = scratch.path() / "month.png";
    std::vector<std::string> arguments{"--calendar", std::to_string(c.year),
                                       std::to_string(c.month), "--output", png.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const quelin_test::Outcome run = quelin_test::RunProgram(QUELIN_PROGRAM, arguments);
    ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
    const QImage page(QString::fromStdString(png.string()));
    EXPECT_NEAR(page.dotsPerMeterX() * 0.0254, kDpi, 0.5) << c.what;
    ExpectDiscsAsReference(page, c.reference, c.what);
  }
}

TEST_F(CalendarPixelTest, EveryDiscOfAPdfPageIsTheReferencesMoon) {
  const fs::path pdf = scratch.path() / "year.pdf";
  const std::vector<std::string> place{"--at", "-41.29", "174.78", "--tz", "Pacific/Auckland"};
  std::vector<std::string> arguments{"--calendar", "2026", "--output", pdf.string()};
  arguments.insert(arguments.end(), place.begin(), place.end());
  ASSERT_EQ(quelin_test::RunProgram(QUELIN_PROGRAM, arguments).status, 0);
  for (int month : {2, 9}) {
    const fs::path prefix = scratch.path() / ("page-" + std::to_string(month));
    const std::string pageNumber = std::to_string(month + 1);  // after the year's page
    const quelin_test::Outcome rendered = quelin_test::RunProgram(
        "/usr/bin/pdftoppm", {"-png", "-r", std::to_string(kDpi), "-f", pageNumber, "-l",
                              pageNumber, "-singlefile", pdf.string(), prefix.string()});
    ASSERT_EQ(rendered.status, 0) << "pdftoppm (poppler-utils): " << rendered.err;
    const QImage page(QString::fromStdString(prefix.string() + ".png"));
    ExpectDiscsAsReference(page, month == 2 ? "wellington-2026-02" : "wellington-2026-09",
                           "Wellington, PDF page " + std::to_string(month));
  }
}

// With --ink-saving the lit part is the same, and the dark part is only
// its thin outline: a new Moon is still seen, at a tenth of the ink.
TEST_F(CalendarPixelTest, AnInkSavingMoonIsItsLitPartInsideAnOutline) {
  const fs::path normal = scratch.path() / "normal.png";
  const fs::path saving = scratch.path() / "saving.png";
  const std::vector<std::string> month{"--calendar", "2025", "3",    "--at",
                                       "48.85",      "2.35", "--tz", "Europe/Paris"};
  for (const auto& [path, more] : {std::pair{normal, std::vector<std::string>{}},
                                   std::pair{saving, std::vector<std::string>{"--ink-saving"}}}) {
    std::vector<std::string> arguments = month;
    arguments.insert(arguments.end(), {"--output", path.string()});
    arguments.insert(arguments.end(), more.begin(), more.end());
    const quelin_test::Outcome run = quelin_test::RunProgram(QUELIN_PROGRAM, arguments);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const QImage normalPage =
      QImage(QString::fromStdString(normal.string())).convertToFormat(QImage::Format_RGB32);
  const QImage savingPage =
      QImage(QString::fromStdString(saving.string())).convertToFormat(QImage::Format_RGB32);
  const std::vector<Disc> discs = MeasureDiscs(normalPage);
  ASSERT_EQ(discs.size(), 31u);
  for (std::size_t i = 0; i < discs.size(); ++i) {
    const Disc& disc = discs[i];
    const double area = std::numbers::pi * disc.radius * disc.radius;
    const Shares drawn = SharesWithin(normalPage, disc.x, disc.y, disc.radius + 1);
    const Shares saved = SharesWithin(savingPage, disc.x, disc.y, disc.radius + 1);
    const std::string day = "March " + std::to_string(i + 1);
    EXPECT_NEAR(saved.lit / area, drawn.lit / area, kLitFractionTolerance) << day;
    // The outline, a twentieth of the radius wide, is dark where the disc
    // is: all round a new Moon, the half of the limb the lit part leaves
    // bare in any other; nothing else is.
    const double outline = 2 * std::numbers::pi * disc.radius * (disc.radius * 0.05);
    EXPECT_LT(saved.dark, 1.2 * outline) << day << ": the outline alone";
    if (disc.litFraction < 1 - kLeastShareForDirection) {
      EXPECT_GT(saved.dark, 0.3 * outline) << day << ": the outline";
    }
  }
}

// A waxing Moon in the evening has its lit limb towards the Sun, set in the
// west: on the right for a person in the north, on the left in the south.
TEST_F(CalendarPixelTest, TheEveningCrescentTurnsTheOtherWaySouthOfTheEquator) {
  const struct {
    std::vector<std::string> place;
    double side;  // +1: lit limb on the right
  } cases[] = {{{"--at", "48.85", "2.35", "--tz", "Europe/Paris"}, +1},
               {{"--at", "-33.87", "151.21", "--tz", "Australia/Sydney"}, -1},
               {{}, +1}};  // north up: west is on the right
  for (const auto& c : cases) {
    const fs::path png = scratch.path() / "march.png";
    std::vector<std::string> arguments{"--calendar", "2025",   "3", "--output",
                                       png.string(), "--hour", "19"};
    arguments.insert(arguments.end(), c.place.begin(), c.place.end());
    ASSERT_EQ(quelin_test::RunProgram(QUELIN_PROGRAM, arguments).status, 0);
    const std::vector<Disc> discs = MeasureDiscs(
        QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32));
    ASSERT_EQ(discs.size(), 31u);
    for (int day : {2, 3, 4, 5}) {  // after the new moon of February 28
      const double rightward = -std::sin(discs[day - 1].brightLimbFromTop / kDegrees);
      EXPECT_GT(rightward * c.side, 0.3)
          << "March " << day << " " << discs[day - 1].brightLimbFromTop;
    }
  }
}

// A night's bar as the page shows it: its width and how many of its
// pixels are dark, and dark without the Moon, along its middle row.
struct MeasuredBar {
  int left = 0, top = 0;
  int width = 0;
  int dark = 0;  // moonlit or moonless
  int moonless = 0;
};

constexpr Rgb kNightLight{0xe3, 0xe6, 0xeb};
constexpr Rgb kNightMoonlit{0x9d, 0xa6, 0xb8};
constexpr Rgb kNightMoonless{0x1a, 0x2b, 0x55};
constexpr double kBarColourTolerance = 14;
// At 150 dpi a cell is some 156 pixels wide, its bar 139 and 7 high.
constexpr int kLeastBarPixels = 100;
constexpr int kMostBarPixels = 156;
constexpr std::size_t kLeastBarRows = 5;
constexpr int kBarEdgeWobble = 2;  // pixels, the antialiased rows' ends
constexpr int kMostBarGap = 3;     // pixels of the midnight tick and its edges

double Distance(QRgb pixel, const Rgb& colour) {
  return std::hypot(qRed(pixel) - colour.r, qGreen(pixel) - colour.g, qBlue(pixel) - colour.b);
}

// The bars of a page in reading order: runs of the bar's colours along a
// row, each taken once, at the row through its middle.
std::vector<MeasuredBar> MeasureBars(const QImage& page) {
  std::vector<MeasuredBar> runs;
  for (int y = 0; y < page.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = 0; x < page.width();) {
      const auto colourOf = [&](int at) {
        const QRgb p = line[at];
        if (Distance(p, kNightMoonless) < kBarColourTolerance) return 2;
        if (Distance(p, kNightMoonlit) < kBarColourTolerance) return 1;
        if (Distance(p, kNightLight) < kBarColourTolerance) return 0;
        return -1;
      };
      if (colourOf(x) < 0) {
        ++x;
        continue;
      }
      MeasuredBar run{x, y, 0, 0, 0};
      // Each pixel's part; one of none (the tick, a blend where two parts
      // meet) takes the part of the pixel before it when the one after it
      // has that part too, else half of each.
      std::vector<int> parts;
      int end = x, gap = 0;
      for (int at = x; at < page.width() && gap <= kMostBarGap; ++at) {
        const int colour = colourOf(at);
        parts.push_back(colour);
        if (colour < 0) {
          ++gap;
          continue;
        }
        gap = 0;
        end = at + 1;
      }
      parts.resize(static_cast<std::size_t>(end - x));
      double dark = 0, moonless = 0;
      for (std::size_t i = 0; i < parts.size();) {
        if (parts[i] >= 0) {
          dark += parts[i] >= 1;
          moonless += parts[i] == 2;
          ++i;
          continue;
        }
        std::size_t after = i;
        while (parts[after] < 0) ++after;
        const int before = parts[i - 1];
        const double count = static_cast<double>(after - i);
        const double share = before == parts[after] ? 1 : 0.5;
        dark += count * ((before >= 1) * share + (parts[after] >= 1) * (1 - share));
        moonless += count * ((before == 2) * share + (parts[after] == 2) * (1 - share));
        i = after;
      }
      run.dark = static_cast<int>(std::lround(dark));
      run.moonless = static_cast<int>(std::lround(moonless));
      run.width = end - x;
      if (run.width >= kLeastBarPixels) runs.push_back(run);
      x = end + 1;
    }
  }
  // The rows of one bar start at about the same place, one under the
  // other: its middle row stands for it. A run of a few rows, or one wider
  // than a cell, is another thing of the same grey.
  std::vector<std::vector<MeasuredBar>> groups;
  for (const MeasuredBar& run : runs) {
    if (run.width > kMostBarPixels) continue;
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& rows) {
      return std::abs(rows.back().left - run.left) <= kBarEdgeWobble &&
             rows.back().top + 1 == run.top;
    });
    if (group == groups.end()) {
      groups.push_back({run});
    } else {
      group->push_back(run);
    }
  }
  std::vector<MeasuredBar> bars;
  for (const std::vector<MeasuredBar>& rows : groups) {
    if (rows.size() >= kLeastBarRows) bars.push_back(rows[rows.size() / 2]);
  }
  std::sort(bars.begin(), bars.end(), [](const MeasuredBar& a, const MeasuredBar& b) {
    return std::abs(a.top - b.top) > 2 ? a.top < b.top : a.left < b.left;
  });
  return bars;
}

// Minutes of UT from 1970 of "2024-03-01T20:19:37+01:00".
double MinutesOf(const std::string& iso) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0, oh = 0, om = 0;
  char sign = '+';
  EXPECT_EQ(std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d%c%d:%d", &y, &mo, &d, &h, &mi, &se, &sign,
                        &oh, &om),
            9)
      << iso;
  using namespace std::chrono;
  const sys_seconds reading = sys_days(year(y) / mo / d) + hours(h) + minutes(mi) + seconds(se);
  const int offset = (oh * 60 + om) * (sign == '-' ? -1 : 1);
  return reading.time_since_epoch().count() / 60.0 - offset;
}

TEST_F(CalendarPixelTest, EachNightBarShowsItsDarkAndMoonlessHours) {
  // Paris in March 2024, from the new moon to the full: each bar's dark and
  // moonless parts are those of quelin --dark's nights, from noon to noon.
  const fs::path png = scratch.path() / "nights.png";
  const quelin_test::Outcome run = quelin_test::RunProgram(
      QUELIN_PROGRAM, {"--calendar", "2024", "3", "--output", png.string(), "--at", "48.85", "2.35",
                       "--tz", "Europe/Paris", "--dark"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<MeasuredBar> bars = MeasureBars(
      QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32));
  const quelin_test::Outcome dark = quelin_test::RunProgram(
      QUELIN_PROGRAM, {"--csv", "--tz", "Europe/Paris", "--dark", "48.85", "2.35", "2024", "3"});
  ASSERT_EQ(dark.status, 0) << dark.err;
  const std::vector<std::string> rows = quelin_test::Lines(dark.out);
  ASSERT_EQ(bars.size(), 31u);
  ASSERT_EQ(rows.size(), bars.size() + 1);
  // A night is a solar day, 24 hours to half a minute; the bar's ends
  // blur by a pixel or two.
  constexpr double kMinutesPerNight = 24 * 60;
  constexpr double kEdgePixels = 2;
  int moonlessNights = 0, moonlitNights = 0;
  for (std::size_t d = 0; d < bars.size(); ++d) {
    std::vector<std::string> fields;
    std::istringstream row(rows[d + 1]);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 15u) << rows[d + 1];
    const double darkMinutes = MinutesOf(fields[7]) - MinutesOf(fields[4]);  // dawn less dusk
    const double moonlessMinutes = std::stod(fields[14]);
    const std::string day = "March " + std::to_string(d + 1);
    EXPECT_NEAR(bars[d].dark, darkMinutes / kMinutesPerNight * bars[d].width, kEdgePixels) << day;
    EXPECT_NEAR(bars[d].moonless, moonlessMinutes / kMinutesPerNight * bars[d].width, kEdgePixels)
        << day;
    moonlessNights += moonlessMinutes > darkMinutes - 1;
    moonlitNights += moonlessMinutes == 0;
  }
  EXPECT_GE(moonlessNights, 5);
  EXPECT_GE(moonlitNights, 5);
}

}  // namespace
