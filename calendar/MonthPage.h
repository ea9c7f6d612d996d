// One month of the calendar drawn on a page: the title, the grid of days
// with each day's Moon, its lit part in figures, its phases, eclipses,
// perigee or apogee, rise and set, and the footer that explains them.
#pragma once

#include <QPainter>
#include <QSizeF>

#include "CalendarSheet.h"
#include "PageText.h"

namespace calendar {

struct PageOptions {
  QSizeF pagePoints;
  Qt::DayOfWeek firstDay = Qt::Monday;
  bool inkSaving = false;
};

// Paints the month over the page from (0, 0), in kUnitsPerPoint units.
void PaintMonthPage(QPainter& painter, const MonthText& text, const quelin::MonthSheet& sheet,
                    const PageOptions& options);

}  // namespace calendar
