// The fixed numbers of the lunar method, each named once with its unit.
// The decimal values are the method's own; they are kept as written even
// where a "better" value exists (the Julian-day offset, the age divisor).
#pragma once

#include "Units.h"

namespace ephemeris::constants {

inline constexpr double kDegreesPerRadian = 57.29577951;        // degrees per radian
inline constexpr double kFullCircle = quelin::kDegreesPerTurn;  // degrees

// Calendar.
inline constexpr double kDaysPerJulianYear = 365.25;          // days per year
inline constexpr double kMonthDaysFactor = 30.6001;           // days per month
inline constexpr double kYearsPerCentury = 100.0;             // years
inline constexpr double kCenturiesPerLeapCentury = 4.0;       // centuries
inline constexpr double kGregorianBase = 2.0;                 // days
inline constexpr double kJulianDayOffset = 1720994.495;       // days
inline constexpr double kFirstMonthOfYear = 1.0;              // month number
inline constexpr double kSecondMonthOfYear = 2.0;             // month number
inline constexpr double kMonthsPerYear = 12.0;                // months
inline constexpr double kEpochJulianDay = 2447891.5;          // days (1990 January 0.0)
inline constexpr double kHoursPerDay = quelin::kHoursPerDay;  // hours per day

// The Sun.
inline constexpr double kSolarMeanMotion = 0.98564735638660102;                // degrees per day
inline constexpr double kSolarLongitudeAtEpoch = 279.403303;                   // degrees
inline constexpr double kSolarPerigeeLongitude = 282.768422;                   // degrees
inline constexpr double kSolarEquationOfCentreAmplitude = 1.9151686977118326;  // degrees

// The Moon's mean elements.
inline constexpr double kLunarMeanLongitudeAtEpoch = 318.351648;   // degrees
inline constexpr double kLunarMeanLongitudeMotion = 13.1763966;    // degrees per day
inline constexpr double kLunarPerigeeLongitudeAtEpoch = 36.34041;  // degrees
inline constexpr double kLunarPerigeeMotion = 0.1114041;           // degrees per day
inline constexpr double kNodeLongitudeAtEpoch = 318.510107;        // degrees
inline constexpr double kNodeMotion = 0.0529539;                   // degrees per day, backwards

// The periodic corrections.
inline constexpr double kEvectionAmplitude = 1.2739;               // degrees
inline constexpr double kAnnualEquationAmplitude = 0.1858;         // degrees
inline constexpr double kThirdCorrectionAmplitude = 0.37;          // degrees
inline constexpr double kLunarEquationOfCentreAmplitude = 6.2886;  // degrees
inline constexpr double kFourthCorrectionAmplitude = 0.214;        // degrees
inline constexpr double kVariationAmplitude = 0.6583;              // degrees
inline constexpr double kNodeCorrectionAmplitude = 0.16;           // degrees

// The two fixed angles, held in radians.
inline constexpr double kOrbitalInclination = 0.089804101523777314;  // radians
inline constexpr double kObliquityOfEcliptic = 0.40913805869258868;  // radians

// Age, phase and right ascension.
inline constexpr double kAgeDegreesPerDay = 12.857142;  // degrees of age angle per day
inline constexpr double kHalf = 0.5;                    // illuminated fraction of (1 - cos)
inline constexpr double kPercent = quelin::kPercent;    // percent per unit fraction
inline constexpr double kDegreesPerHour = 15.0;         // degrees of right ascension per hour

// The age units of one lunation, derived from the age divisor.
inline constexpr double kAgeCycle = kFullCircle / kAgeDegreesPerDay;  // age units

}  // namespace ephemeris::constants
