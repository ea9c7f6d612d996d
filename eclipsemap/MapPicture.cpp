// The globe fills the page below a title of three lines and above a
// legend; the path is painted last of the areas and the points over it, so
// that nothing hides where to stand.
#include "MapPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSvgGenerator>

#include <cmath>

#include "CivilClock.h"
#include "DurationLabel.h"
#include "FixedText.h"
#include "Orthographic.h"
#include "PlaceLabel.h"

namespace eclipsemap {

namespace precise = ephemeris::precise;

namespace {

// The globe reaches from 70 to 1530 across and from 200 to 1660 down. That leaves room for the
// title, whose third line ends at 28 + 3 * 44 = 160, and for the legend at 1700; a change to one
// of these numbers must be checked against the others.
constexpr double kGlobeCentreX = kMapWidth / 2.0;
constexpr double kGlobeCentreY = 930;
constexpr double kGlobeRadius = 730;
constexpr double kTitleTop = 28;
constexpr double kLineHeight = 44;
constexpr double kLegendTop = 1700;
constexpr int kTitlePixels = 34;
constexpr int kTextPixels = 24;
constexpr int kGraticuleDegrees = 15;
constexpr int kGraticuleStepDegrees = 2;  // along each graticule line
constexpr double kMarkRadius = 9;
constexpr int kSvgDotsPerInch = 96;

const QColor kPaper(255, 255, 255);
const QColor kOcean(222, 234, 246);
const QColor kRim(120, 140, 160);
const QColor kGraticule(160, 178, 198);
const QColor kCoast(70, 70, 70);
const QColor kPartial(224, 138, 0);
// The fourth number is the alpha, 90 of 255, so that the coasts and the graticule painted earlier
// show through the path.
const QColor kPathArea(200, 0, 0, 90);
const QColor kLimit(192, 0, 0);
const QColor kCentral(110, 0, 0);
const QColor kInk(20, 20, 20);
const QColor kPlace(0, 70, 200);

constexpr const char* kKindWords[] = {"partial", "annular", "total", "hybrid"};

// The page's y grows downwards and the disc's grows northwards, so y is subtracted: the top of the
// disc, (0, 1), falls at (800, 200).
QPointF OnPage(const PlanePoint& p) {
  return {kGlobeCentreX + kGlobeRadius * p.x, kGlobeCentreY - kGlobeRadius * p.y};
}

// Latitude goes first in each pair, the order in which VisibleRuns unpacks them; swapped, the line
// would still be drawn, but in the wrong place.
std::vector<std::pair<double, double>> LatitudesLongitudes(const precise::PathLine& line) {
  std::vector<std::pair<double, double>> points;
  points.reserve(line.size());
  for (const precise::PathPoint& p : line) points.emplace_back(p.place.latitude, p.place.longitude);
  return points;
}

// Each run in sight gets a path of its own, so that no stroke joins the point where a line goes
// behind the limb to the one where it comes back. Taking front() unchecked rests on VisibleRuns
// dropping runs of fewer than two points.
void DrawRuns(QPainter& painter, const Orthographic& view,
              const std::vector<std::pair<double, double>>& points) {
  for (const std::vector<PlanePoint>& run : view.VisibleRuns(points)) {
    QPainterPath path;
    path.moveTo(OnPage(run.front()));
    for (std::size_t i = 1; i < run.size(); ++i) path.lineTo(OnPage(run[i]));
    painter.drawPath(path);
  }
}

void DrawLines(QPainter& painter, const Orthographic& view,
               const std::vector<precise::PathLine>& lines, const QPen& pen) {
  painter.setPen(pen);
  // drawPath fills with the current brush as well as stroking, and DrawPathArea leaves its red one
  // set; without this the limits and the central line would be filled between their ends.
  painter.setBrush(Qt::NoBrush);
  for (const precise::PathLine& line : lines) DrawRuns(painter, view, LatitudesLongitudes(line));
}

void DrawGraticule(QPainter& painter, const Orthographic& view) {
  painter.setPen(QPen(kGraticule, 1));
  // 180 is left out because it is the same meridian as -180, which makes 360 / 15 = 24 lines.
  for (int meridian = -180; meridian < 180; meridian += kGraticuleDegrees) {
    std::vector<std::pair<double, double>> line;
    for (int latitude = -90; latitude <= 90; latitude += kGraticuleStepDegrees) {
      line.emplace_back(latitude, meridian);
    }
    DrawRuns(painter, view, line);
  }
  // The parallels stop at 75 on either side, eleven in all, because at 90 a parallel shrinks to
  // the pole itself.
  for (int parallel = -75; parallel <= 75; parallel += kGraticuleDegrees) {
    std::vector<std::pair<double, double>> line;
    // Both ends are included so that the circle closes: steps of 2 from -180 land on 180 exactly.
    // A step that does not divide 360 would leave a gap there.
    for (int longitude = -180; longitude <= 180; longitude += kGraticuleStepDegrees) {
      line.emplace_back(parallel, longitude);
    }
    DrawRuns(painter, view, line);
  }
}

void DrawCoasts(QPainter& painter, const Orthographic& view, const std::vector<Shore>& shores) {
  painter.setPen(QPen(kCoast, 1.2));
  for (const Shore& shore : shores) {
    std::vector<std::pair<double, double>> line;
    line.reserve(shore.points.size());
    // These longitudes run from 0 to 360 where the graticule's run from -180 to 180; neither needs
    // converting, since the projection takes only sines and cosines of them.
    for (const GeoPoint& p : shore.points) line.emplace_back(p.latitude, p.longitude);
    DrawRuns(painter, view, line);
  }
}

// Corners go through OnDisc and not Visible, so that none is lost and the outline stays one closed
// shape; were hidden corners dropped, their neighbours would be joined by a chord across the disc.
// An outline of fewer than four points, an empty one included, draws nothing.
void DrawPathArea(QPainter& painter, const Orthographic& view,
                  const std::vector<precise::GroundPlace>& outline) {
  if (outline.size() < 4) return;
  QPainterPath area;
  area.moveTo(OnPage(view.OnDisc(outline.front().latitude, outline.front().longitude)));
  for (std::size_t i = 1; i < outline.size(); ++i) {
    area.lineTo(OnPage(view.OnDisc(outline[i].latitude, outline[i].longitude)));
  }
  area.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPathArea);
  painter.drawPath(area);
}

void DrawMark(QPainter& painter, const Orthographic& view, const precise::GroundPlace& place,
              const QColor& colour, bool cross) {
  const std::optional<PlanePoint> p = view.Visible(place.latitude, place.longitude);
  if (!p) return;
  const QPointF at = OnPage(*p);
  painter.setBrush(Qt::NoBrush);
  if (cross) {
    // Both arms are first laid in the paper's colour at width 7, then both in the mark's own at
    // 3.5, which leaves a pale edge of 1.75 on each side. Finishing one arm before starting the
    // other would let the second's pale stroke cut through the first.
    painter.setPen(QPen(kPaper, 7));
    painter.drawLine(at - QPointF(kMarkRadius * 1.6, 0), at + QPointF(kMarkRadius * 1.6, 0));
    painter.drawLine(at - QPointF(0, kMarkRadius * 1.6), at + QPointF(0, kMarkRadius * 1.6));
    painter.setPen(QPen(colour, 3.5));
    painter.drawLine(at - QPointF(kMarkRadius * 1.6, 0), at + QPointF(kMarkRadius * 1.6, 0));
    painter.drawLine(at - QPointF(0, kMarkRadius * 1.6), at + QPointF(0, kMarkRadius * 1.6));
  } else {
    painter.setPen(QPen(kPaper, 2.5));
    painter.setBrush(colour);
    painter.drawEllipse(at, kMarkRadius, kMarkRadius);
  }
}

// Cuts the time out of the ISO text by position, so the date must take exactly ten characters
// before the T. What follows the seconds is cut off, not rounded, and text shorter than eleven
// characters would make substr throw.
std::string UtTime(const precise::Instant& instant) {
  constexpr std::size_t kTimeStart = 11;  // after "YYYY-MM-DDT"
  constexpr std::size_t kTimeLength = 8;  // "10:06:31"
  return quelin::CivilClock::Universal().Iso(instant).substr(kTimeStart, kTimeLength) + " UT";
}

// The title, the eclipse at its greatest, and the place if one is given.
std::vector<std::string> TitleLines(const quelin::TracedEclipse& traced) {
  const precise::SolarEclipse& e = traced.eclipse;
  const precise::CentralPoint& greatest = traced.path.greatestEclipse;
  // A hybrid eclipse is named by what it is at its greatest: if that point is annular the line
  // says annular, and otherwise total.
  const bool annular = e.kind == precise::SolarEclipseKind::Annular ||
                       greatest.kind == precise::SolarEclipseKind::Annular;
  std::string second = "greatest eclipse " + UtTime(e.greatest) + " at " +
                       quelin::PlaceLabel({e.latitude, e.longitude});
  // Duration and width are each optional, and a missing one simply leaves its words out of the
  // line.
  if (greatest.durationSeconds) {
    second += std::string(": ") + (annular ? "annular" : "total") + " for " +
              quelin::DurationLabel(*greatest.durationSeconds);
  }
  if (greatest.widthKm)
    second += ", the path " + std::to_string(std::lround(*greatest.widthKm)) + " km wide";
  // The first two lines are there for every eclipse; RenderSvg takes the second by its index, so
  // their number and order matter outside this function too.
  std::vector<std::string> lines = {quelin::EclipseTitle(e), second};
  if (traced.place) {
    const precise::SolarEclipseSight& sight = traced.place->sight;
    std::string third = quelin::PlaceLabel(traced.place->place) + ": ";
    if (!sight.eclipsed) {
      third += "no eclipse";
    } else if (sight.durationSeconds) {
      // The contacts are counted from zero, so the second and third are at 1 and 2. They are
      // dereferenced without a test: this branch relies on a sight that has a duration having both
      // of them.
      constexpr std::size_t kC2 = 1;
      constexpr std::size_t kC3 = 2;
      third += std::string(sight.kind == precise::SolarEclipseKind::Annular ? "annular" : "total") +
               " for " + quelin::DurationLabel(*sight.durationSeconds) + ", " +
               UtTime(*sight.contacts[kC2]) + " to " + UtTime(*sight.contacts[kC3]);
    } else {
      constexpr int kMagnitudeDecimals = 3;
      third += "partial, magnitude " + quelin::FixedText(sight.magnitude, kMagnitudeDecimals) +
               " at " + UtTime(*sight.greatest);
    }
    lines.push_back(third);
  }
  return lines;
}

// Qt needs its GUI application to exist before fonts are used, so whoever renders a map must have
// set that up first.
void DrawTexts(QPainter& painter, const quelin::TracedEclipse& traced) {
  const std::vector<std::string> lines = TitleLines(traced);
  QFont title(QStringLiteral("Liberation Sans"));
  title.setPixelSize(kTitlePixels);
  title.setBold(true);
  QFont text(QStringLiteral("Liberation Sans"));
  text.setPixelSize(kTextPixels);
  painter.setPen(kInk);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    painter.setFont(i == 0 ? title : text);
    painter.drawText(
        QRectF(0, kTitleTop + kLineHeight * static_cast<double>(i), kMapWidth, kLineHeight),
        Qt::AlignHCenter | Qt::AlignVCenter, QString::fromStdString(lines[i]));
  }
  // The legend: a stroke or a mark and its words, side by side.
  struct Entry {
    QColor colour;
    bool area;
    const char* words;
  };
  // The entries below hold bare pointers, so this string must be a named variable that outlives
  // the loop; c_str() of a temporary would dangle.
  const std::string pathWords =
      std::string("path of the ") +
      (traced.eclipse.kind == precise::SolarEclipseKind::Annular  ? "annular"
       : traced.eclipse.kind == precise::SolarEclipseKind::Hybrid ? "total or annular"
                                                                  : "total") +
      " eclipse";
  const Entry entries[] = {{kPathArea, true, pathWords.c_str()},
                           {kCentral, false, "central line"},
                           {kPartial, false, "limits of the partial eclipse"},
                           {kCoast, false, "coasts (GSHHG)"}};
  // The font is set before the loop because the width of each label, which places the next entry,
  // is measured in the painter's current font.
  painter.setFont(text);
  double x = 90;
  constexpr double kSwatch = 44;
  for (const Entry& entry : entries) {
    const QRectF swatch(x, kLegendTop, kSwatch, kTextPixels);
    if (entry.area) {
      painter.fillRect(swatch, entry.colour);
    } else {
      painter.setPen(QPen(entry.colour, 3));
      painter.drawLine(QPointF(x, kLegendTop + kTextPixels / 2.0),
                       QPointF(x + kSwatch, kLegendTop + kTextPixels / 2.0));
    }
    // The pen still has the swatch's colour after a stroke, so it goes back to ink for the words,
    // and stays so for the note below the legend.
    painter.setPen(kInk);
    const QString words = QString::fromUtf8(entry.words);
    // The box runs from 1692 to 1732 and so is centred on 1712, the height of the stroke beside
    // it. Its width is only ample room; x alone spaces the entries.
    const QRectF label(x + kSwatch + 10, kLegendTop - 8, kMapWidth, kTextPixels + 16);
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, words);
    // Of the 30, 10 is the gap between swatch and words, and the other 20 parts the words from the
    // next swatch.
    x += kSwatch + 30 + painter.fontMetrics().horizontalAdvance(words);
  }
  const double noteTop = kLegendTop + kLineHeight;
  // The 15 in this text is written out by hand and must follow kGraticuleDegrees if that changes.
  // The line ends at 1788, just inside the map's 1800.
  painter.drawText(QRectF(0, noteTop, kMapWidth, kLineHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                   QStringLiteral("the Earth seen from above the point of greatest eclipse; "
                                  "graticule every 15\u00b0; times UT"));
}

void Paint(QPainter& painter, const quelin::TracedEclipse& traced,
           const std::vector<Shore>& shores) {
  painter.setRenderHint(QPainter::Antialiasing);
  // The paper must be filled first and over the whole map: RenderPng hands over an image whose
  // pixels are not yet initialised.
  painter.fillRect(QRectF(0, 0, kMapWidth, kMapHeight), kPaper);
  const Orthographic view(traced.eclipse.latitude, traced.eclipse.longitude);
  const QPointF centre(kGlobeCentreX, kGlobeCentreY);
  painter.setPen(QPen(kRim, 2));
  painter.setBrush(kOcean);
  painter.drawEllipse(centre, kGlobeRadius, kGlobeRadius);
  DrawGraticule(painter, view);
  DrawCoasts(painter, view, shores);
  const precise::SolarEclipsePath& path = traced.path;
  QPen partial(kPartial, 2.5);
  partial.setStyle(Qt::DashLine);
  DrawLines(painter, view, path.penumbralNorthernLimit, partial);
  DrawLines(painter, view, path.penumbralSouthernLimit, partial);
  DrawPathArea(painter, view, path.outline);
  DrawLines(painter, view, path.northernLimit, QPen(kLimit, 1.8));
  DrawLines(painter, view, path.southernLimit, QPen(kLimit, 1.8));
  // The central line is a single line where the limits are lists of them, so it is wrapped in a
  // list of one.
  if (!path.centralLine.empty()) DrawLines(painter, view, {path.centralLine}, QPen(kCentral, 1.8));
  DrawMark(painter, view, path.greatestEclipse.place, kInk, false);
  // The place comes after the greatest eclipse, so its cross stays in sight when the two fall
  // together.
  if (traced.place) DrawMark(painter, view, traced.place->place, kPlace, true);
  DrawTexts(painter, traced);
}

std::string Bytes(const QByteArray& bytes) {
  // The size is passed explicitly because PNG data holds zero bytes, at the first of which a plain
  // C string would end.
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

std::optional<MapPosition> PositionOnMap(const quelin::TracedEclipse& traced, double latitude,
                                         double longitude) {
  // The view and OnPage are the same as in Paint, which is what makes the answer match the
  // picture; the point of greatest eclipse itself gives (800, 930).
  const Orthographic view(traced.eclipse.latitude, traced.eclipse.longitude);
  const std::optional<PlanePoint> p = view.Visible(latitude, longitude);
  if (!p) return std::nullopt;
  const QPointF at = OnPage(*p);
  return MapPosition{at.x(), at.y()};
}

std::string RenderSvg(const quelin::TracedEclipse& traced, const std::vector<Shore>& shores) {
  QByteArray bytes;
  {
    // The block ends the painter, then the generator, then the buffer, in that order, and the SVG
    // is complete only once the painter has ended. Reading the bytes inside it would give a
    // truncated document.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // Size and view box are equal, so one painter unit is one unit of the map, as in the PNG.
    generator.setSize(QSize(kMapWidth, kMapHeight));
    generator.setViewBox(QRect(0, 0, kMapWidth, kMapHeight));
    generator.setResolution(kSvgDotsPerInch);
    generator.setTitle(QString::fromStdString(quelin::EclipseTitle(traced.eclipse)));
    generator.setDescription(QString::fromStdString(TitleLines(traced)[1]));
    QPainter painter(&generator);
    Paint(painter, traced, shores);
  }
  return Bytes(bytes);
}

std::string RenderPng(const quelin::TracedEclipse& traced, const std::vector<Shore>& shores) {
  QImage image(kMapWidth, kMapHeight, QImage::Format_RGB32);
  {
    // The painter must be finished with the image before it is saved, hence the block.
    QPainter painter(&image);
    Paint(painter, traced, shores);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return Bytes(bytes);
}

}  // namespace eclipsemap
