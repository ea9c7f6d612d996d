// A number in fixed notation with so many decimals, for the text and CSV
// forms: "1.0790", "257.6".
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace quelin {

inline std::string FixedText(double value, int decimals) {
  constexpr std::size_t kCapacity = 48;  // enough for any double at a few decimals
  std::array<char, kCapacity> text{};
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  return text.data();
}

}  // namespace quelin
