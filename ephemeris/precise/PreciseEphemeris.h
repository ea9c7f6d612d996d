// The four figures of QUELIN4 from a modern lunar and solar theory (ERFA),
// for the command line only: the window keeps the classic method.
#pragma once

#include "LunarPosition.h"

namespace ephemeris::precise {

// The same record as the classic method, with these meanings:
//   JulianDay       true Julian day (UT) of the date at 0 h, day fraction included
//   DayNumber       days (UT) from 1990 January 0.0 to the instant
//   Age             geocentric elongation of the Moon from the Sun in ecliptic
//                   longitude of date, 0 to 360 degrees, over 12.857142 degrees per day
//   Phase           illuminated fraction of the disc times 100, from the phase angle
//   RightAscension  apparent geocentric, true equator and equinox of date, hours 0 to 24
//   Declination     apparent geocentric, true equator and equinox of date, degrees
// The input is Universal Time. The outside-range error for inputs that are
// not finite or lie outside the years that the time-scale expressions cover
// (-1999 to 3000).
quelin::Result<TLunarResult> ComputePreciseLunarPosition(const TCalendarInput& input);

// The true Julian day of a calendar date, fractions taken as they are.
double ComputeTrueJulianDay(double year, double month, double day);

// Terrestrial Time minus Universal Time in seconds at a decimal year.
double DeltaTSeconds(double decimalYear);

// The decimal year of a Julian day (UT), as the time-scale expressions count it.
double DecimalYear(double julianDay);

// Angle on the sky between two places, right ascensions in hours,
// declinations and result in degrees.
double SeparationDegrees(double rightAscension1, double declination1, double rightAscension2,
                         double declination2);

}  // namespace ephemeris::precise
