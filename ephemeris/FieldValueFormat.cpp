// The text in which stepped values are written back into the input fields:
// 15 significant digits, no trailing zeros, no point for whole numbers.
#include <array>
#include <charconv>
#include <string>

#include "Ephemeris.h"

namespace ephemeris {

namespace {
constexpr int kSignificantDigits = 15;
// Sign, 15 digits, point, "e-308" and room to spare.
constexpr std::size_t kTextCapacity = 32;
}  // namespace

std::string FormatFieldValue(double value) {
  if (value == 0) return "0";  // -0 as well: a field never shows "-0"
  // General notation as printf's %.15g: plain digits for decimal exponents
  // from -4 to 14, otherwise the exponent form ("1e+20", "1.5e-05"), which
  // the field grammar reads back.
  std::array<char, kTextCapacity> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::general, kSignificantDigits);
  return std::string(text.data(), result.ptr);
}

}  // namespace ephemeris
