// The year on one page: a row a month of each day's Moon, small, and under
// each row the month's principal phases and eclipses, named with their day
// and time.
#pragma once

#include <QPainter>

#include <vector>

#include "CalendarSheet.h"
#include "MonthPage.h"
#include "PageText.h"

namespace calendar {

// Paints the year over the page from (0, 0), in kUnitsPerPoint units.
void PaintYearPage(QPainter& painter, const YearText& text,
                   const std::vector<quelin::MonthSheet>& sheets, const PageOptions& options);

}  // namespace calendar
