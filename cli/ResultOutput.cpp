#include "ResultOutput.h"

#include <array>
#include <charconv>
#include <string>

#include "ResultText.h"

namespace quelin {

using ephemeris::FormatFieldValue;
using ephemeris::FormatResult;

namespace {

constexpr int kDayColumnWidth = 3;
constexpr int kTimeColumnWidth = 4;

// Enough digits to read every double back unchanged.
constexpr int kExactDigits = 17;
// Sign, 17 digits, point, "e-308" and room to spare.
constexpr std::size_t kExactTextCapacity = 32;

std::string Exact(double value) {
  std::array<char, kExactTextCapacity> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::general, kExactDigits);
  return std::string(text.data(), result.ptr);
}

// The columns of one result after the four calendar columns.
constexpr const char* kResultColumns[] = {"julian_day", "day_number",      "age",
                                          "phase",      "right_ascension", "declination"};

void WriteExactValues(std::ostream& out, const ephemeris::TLunarResult& result) {
  for (double value : {result.JulianDay, result.DayNumber, result.Age, result.Phase,
                       result.RightAscension, result.Declination}) {
    out << ',' << Exact(value);
  }
}

void WriteInputValues(std::ostream& out, const ephemeris::TCalendarInput& input) {
  out << Exact(input.Year) << ',' << Exact(input.Month) << ',' << Exact(input.Day) << ','
      << Exact(input.Time);
}

}  // namespace

std::string RightAligned(std::string text, int width) {
  if (text.size() < static_cast<std::size_t>(width)) text.insert(0, width - text.size(), ' ');
  return text;
}

void WriteResultLines(std::ostream& out, const ephemeris::TLunarResult& result) {
  out << "age " << FormatResult(result.Age) << '\n'
      << "phase " << FormatResult(result.Phase) << '\n'
      << "ra " << FormatResult(result.RightAscension) << '\n'
      << "dec " << FormatResult(result.Declination) << '\n';
}

void WriteCsvHeader(std::ostream& out, std::initializer_list<std::string_view> resultPrefixes) {
  out << "year,month,day,time";
  for (std::string_view prefix : resultPrefixes) {
    for (const char* column : kResultColumns) out << ',' << prefix << column;
  }
  out << '\n';
}

void WriteCsvRow(std::ostream& out, const ephemeris::TCalendarInput& input,
                 std::initializer_list<ephemeris::TLunarResult> results) {
  WriteInputValues(out, input);
  for (const ephemeris::TLunarResult& result : results) WriteExactValues(out, result);
  out << '\n';
}

void WriteMonthHeader(std::ostream& out) {
  out << RightAligned("day", kDayColumnWidth) << ' ' << RightAligned("time", kTimeColumnWidth);
  for (const char* caption : {"age", "phase", "ra", "dec"}) {
    out << ' ' << RightAligned(caption, ephemeris::kResultWidth);
  }
  out << '\n';
}

void WriteMonthRow(std::ostream& out, const ephemeris::TCalendarInput& input,
                   const ephemeris::TLunarResult& result) {
  out << RightAligned(FormatFieldValue(input.Day), kDayColumnWidth) << ' '
      << RightAligned(FormatFieldValue(input.Time), kTimeColumnWidth);
  for (double value : {result.Age, result.Phase, result.RightAscension, result.Declination}) {
    out << ' ' << FormatResult(value);
  }
  out << '\n';
}

}  // namespace quelin
