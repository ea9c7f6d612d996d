// The precise ephemeris' figures of the disc, turned for a picture.
#include "DiscFigures.h"

#include <cmath>

#include "MoonSight.h"
#include "Units.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

double Turned(double degrees) {
  return std::fmod(std::fmod(degrees, kDegreesPerTurn) + kDegreesPerTurn, kDegreesPerTurn);
}

}  // namespace

Result<DiscFigures> ComputeDiscFigures(const precise::Instant& instant,
                                       const std::optional<precise::GroundPlace>& place) {
  DiscFigures figures;
  if (!place) {
    const Result<precise::MoonDisc> disc = precise::ComputeMoonDisc(instant);
    if (!disc) return disc.error();
    figures.litFraction = disc->illuminatedPercent / kPercent;
    figures.brightLimbFromTop = Turned(disc->brightLimbAngle);
    return figures;
  }
  const Result<precise::MoonSight> sight = precise::ComputeMoonSight(*place, instant);
  if (!sight) return sight.error();
  figures.litFraction = sight->illuminatedPercent / kPercent;
  // The tilt a person sees: the bright limb measured from the zenith.
  figures.brightLimbFromTop = Turned(sight->brightLimbAngle - sight->parallacticAngle);
  figures.altitude =
      sight->apparentAltitude + sight->diameterArcmin / 2 / kArcminutesPerDegree;  // the radius
  return figures;
}

}  // namespace quelin
