// Reading the text of an input field as a number. The text must be a number
// in full; anything else reads as 0 rather than as an error.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>
#include <utility>

#include "CalendarInput.h"

namespace ephemeris {

namespace {

// The field's real type: a 40-bit mantissa and an 8-bit exponent, so
// (2 - 2^-39) * 2^126 (about 1.7014118346031449e38) at most and 2^-128 at
// least. A typed magnitude overflows once rounding it to 40 bits would give
// 2^127 (about 1.7014118346046923e38): from 2^127 - 2^86 on.
constexpr double kOverflowingFieldMagnitude = 0x1.ffffffffffp126;  // about 1.7014118346039186e38
constexpr double kSmallestFieldMagnitude = 0x1p-128;               // about 2.938735877055719e-39

// An exponent this large already puts any digit string far outside the
// double range; counting on would only risk overflowing the counter.
constexpr long kExponentSaturation = 100'000'000;

// A tab is as invisible as a space, so a pasted leading tab is skipped like
// a blank (and a trailing one spoils the number like a trailing blank).
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where a number of the field grammar starts and what its sign and
// magnitude look like; filled only when the whole text is such a number.
struct NumberShape {
  std::size_t unsignedStart = 0;  // first character after the sign
  bool negative = false;
  long leadingDigitPosition = 0;  // power of ten of the first non-zero digit, plus one
  bool allDigitsZero = true;
  long exponent = 0;  // saturated
};

bool ScanNumber(std::string_view text, NumberShape& shape) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    shape.negative = text[i] == '-';
    ++i;
  }
  shape.unsignedStart = i;

  std::size_t digitCount = 0;
  long integerDigitsAfterLeadingZeros = 0;
  while (i < n && IsDigit(text[i])) {
    if (text[i] != '0') shape.allDigitsZero = false;
    if (!shape.allDigitsZero) ++integerDigitsAfterLeadingZeros;
    ++digitCount;
    ++i;
  }
  long fractionZerosBeforeFirstDigit = 0;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) {
      if (shape.allDigitsZero) {
        if (text[i] == '0') {
          ++fractionZerosBeforeFirstDigit;
        } else {
          shape.allDigitsZero = false;
        }
      }
      ++digitCount;
      ++i;
    }
  }
  if (digitCount == 0) return false;
  shape.leadingDigitPosition = integerDigitsAfterLeadingZeros > 0 ? integerDigitsAfterLeadingZeros
                                                                  : -fractionZerosBeforeFirstDigit;

  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    if (i == n || !IsDigit(text[i])) return false;
    while (i < n && IsDigit(text[i])) {
      if (shape.exponent < kExponentSaturation)
        shape.exponent = shape.exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (negativeExponent) shape.exponent = -shape.exponent;
  }
  return i == n;
}

}  // namespace

quelin::Result<double> ReadCalendarField(std::string_view text) {
  NumberShape shape;
  if (!ScanNumber(text, shape)) return 0;
  if (shape.allDigitsZero) return 0;

  const std::string_view digits = text.substr(shape.unsignedStart);
  double magnitude = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (error == std::errc::result_out_of_range) {
    // Beyond the double range one way or the other; the power of ten of the
    // first digit tells which.
    const long power = shape.leadingDigitPosition + shape.exponent;
    if (power > 0) return quelin::Fail(kFloatingPointOverflowMessage);
    return 0;
  }
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;  // not expected

  if (magnitude >= kOverflowingFieldMagnitude) return quelin::Fail(kFloatingPointOverflowMessage);
  if (magnitude < kSmallestFieldMagnitude) return 0;
  return shape.negative ? -magnitude : magnitude;
}

quelin::Result<TCalendarInput> ReadCalendarInput(std::string_view year, std::string_view month,
                                                 std::string_view day, std::string_view time) {
  TCalendarInput input;
  const std::pair<std::string_view, double TCalendarInput::*> fields[] = {
      {year, &TCalendarInput::Year},
      {month, &TCalendarInput::Month},
      {day, &TCalendarInput::Day},
      {time, &TCalendarInput::Time}};
  for (const auto& [text, value] : fields) {
    const quelin::Result<double> read = ReadCalendarField(text);
    if (!read) return read.error();
    input.*value = *read;
  }
  return input;
}

}  // namespace ephemeris
