// Qt's PDF writer embeds the font and keeps the text as text, so the times
// can be searched and copied; its SVG generator writes text elements.
#include "PageFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

#include "MonthPage.h"
#include "PageStyle.h"
#include "PageText.h"
#include "YearPage.h"

namespace calendar {

using quelin::MonthSheet;

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kInchesPerMetre = 1 / 0.0254;
constexpr const char* kCreator = "quelin " QUELIN_VERSION;

QPageSize PageSizeOf(quelin::Paper paper) {
  return QPageSize(paper == quelin::Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
}

PageOptions OptionsOf(const quelin::CalendarSettings& settings, const PageLanguage& language) {
  return {PageSizeInPoints(settings.paper), language.firstDay, settings.inkSaving};
}

void PaintMonth(QPainter& painter, const MonthSheet& sheet,
                const quelin::CalendarSettings& settings, const PageLanguage& language) {
  PaintMonthPage(painter, MonthTextOf(language, settings, sheet), sheet,
                 OptionsOf(settings, language));
}

std::string Bytes(const QByteArray& bytes) {
  // The length is passed on because PDF and PNG data can hold zero bytes, where a plain C string
  // would end.
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string Pdf(const std::vector<MonthSheet>& sheets, bool yearPage,
                const quelin::CalendarSettings& settings, const PageLanguage& language) {
  QByteArray bytes;
  {
    // The inner scope ends the painter, then the writer, then the buffer, in reverse order of
    // their making, so the document is complete before bytes is copied.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Layout and resolution are set before the painter begins, and the margins are zero because
    // the page is painted from the paper's corner.
    writer.setPageLayout(
        QPageLayout(PageSizeOf(settings.paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // One device unit is one painter unit.
    writer.setResolution(static_cast<int>(kPointsPerInch * kUnitsPerPoint));
    writer.setTitle(DocumentTitle(language, sheets, yearPage));
    writer.setCreator(QString::fromLatin1(kCreator));
    QPainter painter(&writer);
    if (yearPage) {
      PaintYearPage(painter, YearTextOf(language, settings, sheets), sheets,
                    OptionsOf(settings, language));
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      // The writer opens with a page ready, so a break comes only between pages: twelve months
      // take 11 breaks alone and 12 after a year page.
      if (yearPage || i > 0) writer.newPage();
      PaintMonth(painter, sheets[i], settings, language);
    }
  }
  return Bytes(bytes);
}

std::string Svg(const MonthSheet& sheet, const quelin::CalendarSettings& settings,
                const PageLanguage& language) {
  const QSizeF page = PageSizeInPoints(settings.paper);
  // setSize takes whole units, so the page is rounded once and the view box uses the same figures,
  // which keeps one painter unit one SVG unit.
  const QSize units(static_cast<int>(std::lround(page.width() * kUnitsPerPoint)),
                    static_cast<int>(std::lround(page.height() * kUnitsPerPoint)));
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(units);
    generator.setViewBox(QRect(QPoint(0, 0), units));
    generator.setResolution(static_cast<int>(kPointsPerInch * kUnitsPerPoint));
    const MonthText text = MonthTextOf(language, settings, sheet);
    generator.setTitle(DocumentTitle(language, {sheet}, false));
    // Needs at least one note, since front() of an empty list is undefined.
    generator.setDescription(text.notes.front());
    QPainter painter(&generator);
    PaintMonthPage(painter, text, sheet, OptionsOf(settings, language));
  }
  return Bytes(bytes);
}

std::string Png(const MonthSheet& sheet, const quelin::CalendarSettings& settings,
                const PageLanguage& language) {
  const QSizeF page = PageSizeInPoints(settings.paper);
  // kPointsPerInch is a double, so the fraction is kept: 100 dpi gives about 1.39 pixels a point,
  // and a page 612 points wide gets 850 pixels.
  const double pixelsPerPoint = settings.dpi / kPointsPerInch;
  QImage image(static_cast<int>(std::lround(page.width() * pixelsPerPoint)),
               static_cast<int>(std::lround(page.height() * pixelsPerPoint)), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the paper must be filled in first.
  image.fill(Qt::white);
  // PNG stores its resolution per metre: 300 dpi is 300 / 0.0254, rounded to 11811.
  const int dotsPerMetre = static_cast<int>(std::lround(settings.dpi * kInchesPerMetre));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  {
    QPainter painter(&image);
    // The page is laid out with kUnitsPerPoint units to a point; this scale turns them into
    // pixels, so one layout serves any resolution.
    painter.scale(pixelsPerPoint / kUnitsPerPoint, pixelsPerPoint / kUnitsPerPoint);
    PaintMonth(painter, sheet, settings, language);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return Bytes(bytes);
}

}  // namespace

// A PDF takes all the sheets, while SVG and PNG draw the first alone and ignore yearPage, so for
// them sheets must not be empty.
std::string RenderPages(const std::vector<MonthSheet>& sheets, bool yearPage,
                        const quelin::CalendarSettings& settings, const PageLanguage& language) {
  switch (settings.format) {
    case quelin::PageFormat::Pdf:
      return Pdf(sheets, yearPage, settings, language);
    case quelin::PageFormat::Svg:
      return Svg(sheets.front(), settings, language);
    case quelin::PageFormat::Png:
      return Png(sheets.front(), settings, language);
  }
  return {};
}

}  // namespace calendar
