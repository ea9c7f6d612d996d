// The text forms of the ephemeris' numbers: a shown result, and a stepped
// value written back into its field.
#pragma once

#include <string>

namespace ephemeris {

// The width of a shown result, blanks included.
inline constexpr int kResultWidth = 8;  // characters

// Fixed notation, two decimals (half away from zero), right-aligned in kResultWidth characters.
std::string FormatResult(double value);

// The general 15-digit format in which stepped values are written back into the fields.
std::string FormatFieldValue(double value);

}  // namespace ephemeris
