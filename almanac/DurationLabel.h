// A length of time as a person reads it beside an eclipse: "6 min 20 s",
// "58 s", to the nearest second.
#pragma once

#include <cmath>
#include <string>

#include "Units.h"

namespace quelin {

inline std::string DurationLabel(double seconds) {
  const long whole = std::lround(seconds);
  const long minutes = whole / kSecondsPerMinute;
  return (minutes > 0 ? std::to_string(minutes) + " min " : std::string()) +
         std::to_string(whole % kSecondsPerMinute) + " s";
}

}  // namespace quelin
