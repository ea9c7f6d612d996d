// The text of a shown result: two decimals, a half away from zero, fixed
// notation, right-aligned in eight characters.
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "ResultText.h"

namespace ephemeris {

namespace {

constexpr std::size_t kShownDecimals = 2;  // digits after the point

// Below 2^-10 every value rounds to 0.00. At or above it a double's binary
// fraction ends within 62 places, so 64 decimals write its exact value and
// the rounding below decides on that value, not on a rounded image of it.
constexpr double kSmallestWrittenMagnitude = 0x1p-10;
constexpr int kExactDecimals = 64;
// 309 integer digits at most for a double, the point and the decimals.
constexpr std::size_t kExactTextCapacity = 320 + kExactDecimals;

// The magnitude's digits to two decimals, without the point ("360" is 3.60).
std::string RoundedDigits(double magnitude) {
  if (magnitude < kSmallestWrittenMagnitude) return "000";
  std::array<char, kExactTextCapacity> exact{};
  const auto result = std::to_chars(exact.data(), exact.data() + exact.size(), magnitude,
                                    std::chars_format::fixed, kExactDecimals);
  const std::string_view text(exact.data(), result.ptr - exact.data());
  const std::size_t point = text.find('.');
  std::string digits(text.substr(0, point));
  digits.append(text.substr(point + 1, kShownDecimals));
  // The exact value is digits followed by the rest; a rest of one half or
  // more (first dropped digit 5 or above) rounds away from zero.
  if (text[point + 1 + kShownDecimals] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  return digits;
}

// "inf", "-inf" or "nan".
constexpr std::size_t kNonFiniteTextCapacity = 8;

std::string NonFiniteText(double value) {
  std::array<char, kNonFiniteTextCapacity> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

}  // namespace

std::string FormatResult(double value) {
  std::string text;
  if (!std::isfinite(value)) {
    text = NonFiniteText(value);  // not met for computed results; shown rather than hidden
  } else {
    const std::string digits = RoundedDigits(std::fabs(value));
    if (value < 0) text.push_back('-');  // kept when the value rounds to zero
    text.append(digits, 0, digits.size() - kShownDecimals);
    text.push_back('.');
    text.append(digits, digits.size() - kShownDecimals);
  }
  const auto width = static_cast<std::size_t>(kResultWidth);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace ephemeris
