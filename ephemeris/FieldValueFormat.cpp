// The text in which stepped values are written back into the input fields:
// 15 significant digits, no trailing zeros, no point for whole numbers.
#include <array>
#include <charconv>
#include <string>

#include "CalendarInput.h"
#include "ResultText.h"

namespace ephemeris {

namespace {
constexpr int kSignificantDigits = 15;
// Sign, 17 digits, point, "e-308" and room to spare.
constexpr std::size_t kTextCapacity = 32;

// std::to_chars into a string. With no format: the fewest digits that read
// back as exactly this double (at most 17).
template <typename... Format>
std::string TextOf(double value, Format... format) {
  std::array<char, kTextCapacity> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format...);
  return std::string(text.data(), result.ptr);
}

bool ReadsAsAFieldValue(const std::string& text) {
  return ReadCalendarField(text).ok();
}

}  // namespace

std::string FormatFieldValue(double value) {
  if (value == 0) return "0";  // -0 as well: a field never shows "-0"
  // General notation as printf's %.15g: plain digits for decimal exponents
  // from -4 to 14, otherwise the exponent form ("1e+20", "1.5e-05"), which
  // the field grammar reads back.
  std::string text = TextOf(value, std::chars_format::general, kSignificantDigits);
  // Just under the field's limit, rounding to 15 digits can carry the text
  // past the limit, where it would read as an overflow. Such a value was
  // typed with more digits; written in full it reads back as itself.
  if (!ReadsAsAFieldValue(text)) text = TextOf(value);
  return text;
}

}  // namespace ephemeris
