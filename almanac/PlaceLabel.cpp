/*
 * Writes angles with trailing zeros trimmed and the sign turned into a compass letter.
 */
#include "PlaceLabel.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace quelin {

namespace {

constexpr int kDecimals = 4;  // about 10 m on the ground; trailing zeros go
constexpr std::size_t kTextCapacity = 32;

std::string Degrees(double value, char positive, char negative) {
  // Zero takes the positive letter: latitude 0 reads "0° N".
  return DegreesWithoutSign(value) + "\u00b0 " + (value < 0 ? negative : positive);
}

}  // namespace

std::string DegreesWithoutSign(double degrees) {
  std::array<char, kTextCapacity> text{};
  std::snprintf(text.data(), text.size(), "%.*f", kDecimals, std::fabs(degrees));
  std::string number = text.data();
  // The four decimals put a point in the text, which keeps the trimming off whole digits:
  // "10.0000" becomes "10.", then "10".
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  return number;
}

std::string PlaceLabel(const ephemeris::precise::GroundPlace& place) {
  return Degrees(place.latitude, 'N', 'S') + ", " + Degrees(place.longitude, 'E', 'W');
}

}  // namespace quelin
