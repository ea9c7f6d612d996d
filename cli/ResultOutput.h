// The text forms in which quelin writes its results.
#pragma once

#include <ostream>

#include "Ephemeris.h"

namespace quelin {

// "age     3.60" and so on: each caption of the window and its label text.
void WriteResultLines(std::ostream& out, const ephemeris::TLunarResult& result);

void WriteCsvHeader(std::ostream& out);
void WriteCsvRow(std::ostream& out, const ephemeris::TCalendarInput& input,
                 const ephemeris::TLunarResult& result);

// Aligned columns day, time, age, phase, ra, dec.
void WriteMonthHeader(std::ostream& out);
void WriteMonthRow(std::ostream& out, const ephemeris::TCalendarInput& input,
                   const ephemeris::TLunarResult& result);

}  // namespace quelin
