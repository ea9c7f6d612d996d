#include "CalculationSequence.h"

#include <string>

std::optional<ephemeris::TLunarResult> CheckAndCompute(const ephemeris::TCalendarInput& input,
                                                       platform::MessageBoxes& boxes) {
  for (const std::string& failure : ephemeris::CheckCalendarInput(input)) {
    if (boxes.Information(QString::fromStdString(failure))) return std::nullopt;
  }
  return ephemeris::ComputeLunarPosition(input);
}
