// The lunar position and phase by the low-precision method of mean elements
// at the epoch 1990 January 0.0 and the principal periodic corrections.
#include <cmath>

#include "DegreeTrig.h"
#include "LunarPosition.h"
#include "MethodConstants.h"

namespace ephemeris {

using namespace constants;

namespace {

// About 27,000 years either side of 1990, where the mean longitudes are
// still below 2^27 degrees and so keep better than 1e-7 degrees; the
// admitted years stay within about 142,500 days of the epoch.
constexpr double kLargestComputableDayNumber = 1e7;  // days

const double kCosInclination = std::cos(kOrbitalInclination);
const double kSinInclination = std::sin(kOrbitalInclination);
const double kCosObliquity = std::cos(kObliquityOfEcliptic);
const double kSinObliquity = std::sin(kObliquityOfEcliptic);

}  // namespace

quelin::Result<TLunarResult> ComputeLunarPosition(const TCalendarInput& input) {
  if (!IsFinite(input)) return quelin::Fail(kOutsideComputableRangeMessage);
  TLunarResult result;
  result.JulianDay = ComputeJulianDay(input.Year, input.Month, input.Day);
  const double dayNumber = result.JulianDay - kEpochJulianDay + input.Time / kHoursPerDay;
  if (!(std::fabs(dayNumber) <= kLargestComputableDayNumber)) {
    return quelin::Fail(kOutsideComputableRangeMessage);
  }
  result.DayNumber = dayNumber;

  // The Sun.
  const double solarMotion = Normalize360(kSolarMeanMotion * dayNumber);
  double solarAnomaly = solarMotion + kSolarLongitudeAtEpoch - kSolarPerigeeLongitude;
  if (solarAnomaly < 0) solarAnomaly += kFullCircle;
  const double sinSolarAnomaly = SinDegrees(solarAnomaly);  // used by four terms below
  const double solarCentre = kSolarEquationOfCentreAmplitude * sinSolarAnomaly;
  double solarLongitude = solarMotion + solarCentre + kSolarLongitudeAtEpoch;
  if (solarLongitude > kFullCircle) solarLongitude -= kFullCircle;

  // The Moon's mean quantities.
  const double meanLongitude =
      Normalize360(kLunarMeanLongitudeMotion * dayNumber + kLunarMeanLongitudeAtEpoch);
  const double meanAnomaly =
      Normalize360(meanLongitude - kLunarPerigeeMotion * dayNumber - kLunarPerigeeLongitudeAtEpoch);
  const double node = Normalize360(kNodeLongitudeAtEpoch - kNodeMotion * dayNumber);

  // The periodic corrections.
  const double evection =
      kEvectionAmplitude * SinDegrees(2 * (meanLongitude - solarLongitude) - meanAnomaly);
  const double annualEquation = kAnnualEquationAmplitude * sinSolarAnomaly;
  const double thirdCorrection = kThirdCorrectionAmplitude * sinSolarAnomaly;
  const double correctedAnomaly = meanAnomaly + evection - annualEquation - thirdCorrection;
  const double lunarCentre = kLunarEquationOfCentreAmplitude * SinDegrees(correctedAnomaly);
  const double fourthCorrection = kFourthCorrectionAmplitude * SinDegrees(2 * correctedAnomaly);
  const double correctedLongitude =
      meanLongitude + evection + lunarCentre - annualEquation + fourthCorrection;
  const double variation =
      kVariationAmplitude * SinDegrees(2 * (correctedLongitude - solarLongitude));
  const double trueLongitude = correctedLongitude + variation;
  const double correctedNode = node - kNodeCorrectionAmplitude * sinSolarAnomaly;

  // Ecliptic coordinates; the longitude is left unreduced, it is only used
  // through its sine and cosine.
  const double sinFromNode = SinDegrees(trueLongitude - correctedNode);
  const double eclipticLongitude =
      FullCircleAngle(sinFromNode * kCosInclination, CosDegrees(trueLongitude - correctedNode)) +
      correctedNode;
  const double eclipticLatitude = AsinDegrees(sinFromNode * kSinInclination);

  // Age on a 28-day cycle from the unreduced elongation, and the lit part.
  const double elongation = trueLongitude - solarLongitude;
  result.Age = elongation >= 0 ? elongation / kAgeDegreesPerDay
                               : (elongation + kFullCircle) / kAgeDegreesPerDay;
  result.Phase = (1 - CosDegrees(elongation)) * kHalf * kPercent;

  // Equatorial coordinates.
  const double sinLatitude = SinDegrees(eclipticLatitude);
  const double cosLatitude = CosDegrees(eclipticLatitude);
  const double sinLongitude = SinDegrees(eclipticLongitude);
  result.Declination =
      AsinDegrees(sinLatitude * kCosObliquity + cosLatitude * kSinObliquity * sinLongitude);
  const double tanLatitude = sinLatitude / cosLatitude;
  result.RightAscension =
      FullCircleAngle(sinLongitude * kCosObliquity - tanLatitude * kSinObliquity,
                      CosDegrees(eclipticLongitude)) /
      kDegreesPerHour;
  return result;
}

}  // namespace ephemeris
