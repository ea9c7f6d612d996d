#include "CalculationSequence.h"

#include <string>

namespace quelin4 {

quelin::Result<std::optional<ephemeris::TLunarResult>> CheckAndCompute(
    const ephemeris::TCalendarInput& input, platform::MessageBoxes& boxes) {
  if (const auto checks = ephemeris::CheckCalendarInput(input); !checks) {
    for (const std::string& failure : checks.error().messages) {
      if (boxes.Information(QString::fromStdString(failure))) {
        return std::optional<ephemeris::TLunarResult>();
      }
    }
  }
  const quelin::Result<ephemeris::TLunarResult> result = ephemeris::ComputeLunarPosition(input);
  if (!result) return result.error();
  return std::optional(*result);
}

}  // namespace quelin4
