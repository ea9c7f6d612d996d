// A number in fixed notation with so many decimals, for the text and CSV
// forms: "1.0790", "257.6".
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace quelin {

inline std::string FixedText(double value, int decimals) {
  constexpr std::size_t kCapacity = 48;  // enough for any double at a few decimals
  std::array<char, kCapacity> text{};
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  return text.data();
}

// A fraction short of one, kept short of one at so many decimals: a
// partial eclipse that leaves a sliver of the Sun never reads as covering
// it all ("0.999", not "1.000").
inline double ShortOfWhole(double fraction, int decimals) {
  if (!(fraction < 1)) return fraction;
  return std::min(fraction, 1 - std::pow(10.0, -decimals));
}

// A fraction in fixed notation, kept short of one as ShortOfWhole says.
inline std::string FractionText(double fraction, int decimals) {
  return FixedText(ShortOfWhole(fraction, decimals), decimals);
}

}  // namespace quelin
