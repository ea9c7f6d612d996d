// The calendar fields under fuzzing. The input is the text of the four fields
// (year, month, day, time), one a line. Each field must read as the field's
// real type allows, write back into a field as text that reads the same, and
// show as a result within half a hundredth; the checks must give known
// messages in their fixed order, and input that passes them must compute.
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CalendarInput.h"
#include "FuzzCheck.h"
#include "LunarPosition.h"
#include "ResultText.h"

namespace {

using fuzz::Require;

// The field's real type: magnitudes below 2^-128 read as 0, and from just
// below 2^127 on they overflow.
constexpr double kSmallestFieldMagnitude = 0x1p-128;
constexpr double kFieldMagnitudeLimit = 0x1p127;
// A value within the 15-digit rounding of the overflow limit may be written
// back as a text that overflows when it is read.
constexpr double kLargestRewritableMagnitude = 1.70141183460391e38;

constexpr std::size_t kResultWidth = 8;  // characters
constexpr double kHalfOfShownStep = 0.005;
constexpr double kDoubleRelativeError = 0x1p-52;

// Every message, in the order the checks run.
constexpr std::array<std::string_view, 6> kMessagesInOrder = {
    "the year must be between 1600 and 2050", "the month must be between 1 and 12",
    "the day must be between 1 and 31",       "the time must be between 0 and 24",
    "this month doesnt have 31 days in it)",  "29 days max in Feb. if it is a leap yr.)",
};

void CheckFieldValue(double value) {
  const double magnitude = std::fabs(value);
  Require(value == 0 || (magnitude >= kSmallestFieldMagnitude && magnitude < kFieldMagnitudeLimit),
          "a field reads as a value of the field's real type");

  const std::string written = ephemeris::FormatFieldValue(value);
  const quelin::Result<double> reread = ephemeris::ReadCalendarField(written);
  if (!reread) {
    Require(magnitude >= kLargestRewritableMagnitude,
            "a written-back field reads without overflow");
    return;
  }
  Require(ephemeris::FormatFieldValue(*reread) == written,
          "a written-back field reads as the value it shows");
}

void CheckShownResult(double value) {
  const std::string shown = ephemeris::FormatResult(value);
  Require(shown.size() >= kResultWidth, "a result fills its width");
  const std::size_t start = shown.find_first_not_of(' ');
  Require(start != std::string::npos && (start == 0 || shown.size() == kResultWidth),
          "a result is right-aligned");
  double parsed = 0;
  const char* end = shown.data() + shown.size();
  const auto [stop, error] = std::from_chars(shown.data() + start, end, parsed);
  Require(error == std::errc() && stop == end, "a result is a number");
  const double tolerance = kHalfOfShownStep + std::fabs(value) * kDoubleRelativeError;
  Require(std::fabs(parsed - value) <= tolerance, "a result shows its value to two decimals");
}

void CheckCalendar(const ephemeris::TCalendarInput& input) {
  const quelin::Status<ephemeris::FailedChecks> checks = ephemeris::CheckCalendarInput(input);
  if (!checks) {
    Require(!checks.error().messages.empty(), "failed checks give their messages");
    std::size_t next = 0;
    for (const std::string& message : checks.error().messages) {
      while (next < kMessagesInOrder.size() && kMessagesInOrder[next] != message) ++next;
      Require(next < kMessagesInOrder.size(), "failed checks give known messages in their order");
      ++next;
    }
    return;
  }
  const quelin::Result<ephemeris::TLunarResult> result = ephemeris::ComputeLunarPosition(input);
  Require(result.ok(), "input that passes the checks can be computed");
  for (double value : {result->JulianDay, result->DayNumber, result->Age, result->Phase,
                       result->RightAscension, result->Declination}) {
    Require(std::isfinite(value), "a computed result is finite");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::array<double, 4> fields{};
  for (double& field : fields) {
    const std::size_t end = rest.find('\n');
    const quelin::Result<double> value = ephemeris::ReadCalendarField(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!value) return 0;  // the overflow box ends the command before any check
    CheckFieldValue(*value);
    CheckShownResult(*value);
    field = *value;
  }
  CheckCalendar({fields[0], fields[1], fields[2], fields[3]});
  return 0;
}
