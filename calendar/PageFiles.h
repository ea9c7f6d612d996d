// The calendar's pages as the bytes of a PDF, SVG or PNG file.
#pragma once

#include <string>
#include <vector>

#include "CalendarSheet.h"
#include "PageLanguage.h"

namespace calendar {

// A PDF holds the year's page when asked, then every sheet, a page each; an
// SVG or a PNG the first sheet.
std::string RenderPages(const std::vector<quelin::MonthSheet>& sheets, bool yearPage,
                        const quelin::CalendarSettings& settings, const PageLanguage& language);

}  // namespace calendar
