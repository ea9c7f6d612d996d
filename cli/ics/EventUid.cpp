#include "EventUid.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quelin {

namespace {

constexpr std::string_view kUidDomain = "@quelin";
constexpr long long kHundredthsPerDegree = 100;
constexpr std::size_t kTextCapacity = 48;

// "78.22N", "0.50W": the angle in whole hundredths of a degree, so that a
// value that rounds to zero is never written with the negative side's letter.
std::string Hundredths(double degrees, char positive, char negative) {
  const long long hundredths = std::llround(degrees * static_cast<double>(kHundredthsPerDegree));
  const long long size = std::llabs(hundredths);
  std::array<char, kTextCapacity> text{};
  std::snprintf(text.data(), text.size(), "%lld.%02lld%c", size / kHundredthsPerDegree,
                size % kHundredthsPerDegree, hundredths < 0 ? negative : positive);
  return text.data();
}

}  // namespace

std::string EventUid(std::string_view kind, const cctz::civil_minute& utMinute,
                     const std::optional<ephemeris::precise::GroundPlace>& place) {
  std::array<char, kTextCapacity> minute{};
  std::snprintf(minute.data(), minute.size(), "-%04lld-%02d-%02dT%02d%02dZ",
                static_cast<long long>(utMinute.year()), utMinute.month(), utMinute.day(),
                utMinute.hour(), utMinute.minute());
  std::string uid = std::string(kind) + minute.data();
  if (place) {
    uid += '-' + Hundredths(place->latitude, 'N', 'S') + Hundredths(place->longitude, 'E', 'W');
  }
  return uid + std::string(kUidDomain);
}

}  // namespace quelin
