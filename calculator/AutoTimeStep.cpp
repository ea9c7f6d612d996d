#include "AutoTimeStep.h"

#include "ResultText.h"

namespace quelin4 {

AutoTimeStep StepOneHour(const ephemeris::TCalendarInput& read) {
  const ephemeris::THourStep hour = ephemeris::AdvanceOneHour(read);
  AutoTimeStep step{.input = hour.input,
                    .timeText = ephemeris::FormatFieldValue(hour.input.Time),
                    .dayText = std::nullopt,
                    .reachesMonthEnd = hour.reachesMonthEnd};
  if (hour.rollsOver) step.dayText = ephemeris::FormatFieldValue(hour.input.Day);
  return step;
}

}  // namespace quelin4
