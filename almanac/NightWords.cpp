/*
 * Puts a night's setting and length into English words; angles lose their sign here, so "up" or
 * "down" must tell the direction of a horizon.
 */
#include "NightWords.h"

#include "PlaceLabel.h"
#include "Units.h"

namespace quelin {

namespace precise = ephemeris::precise;

const char* DarknessWord(precise::SunLevel darkness) {
  return darkness == precise::SunLevel::NauticalTwilight ? "nautical" : "astronomical";
}

std::string DepthWords(precise::SunLevel darkness) {
  return DegreesWithoutSign(precise::kSunLevelDepthDegrees[precise::IndexOf(darkness)]) + "\u00b0";
}

std::string HorizonWords(double horizonDegrees) {
  if (horizonDegrees == 0) return "the horizon";
  return "a horizon " + DegreesWithoutSign(horizonDegrees) + "\u00b0 " +
         (horizonDegrees > 0 ? "up" : "down");
}

std::string LengthWords(long long minutes) {
  // The minutes stay even at zero: 120 gives "2 h 0 min", while 45 gives "45 min" without hours.
  const std::string rest = std::to_string(minutes % kMinutesPerHour) + " min";
  return minutes < kMinutesPerHour ? rest
                                   : std::to_string(minutes / kMinutesPerHour) + " h " + rest;
}

}  // namespace quelin
