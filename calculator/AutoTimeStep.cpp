#include "AutoTimeStep.h"

bool IsLastDayOfMonth(double month, double day) {
  if (month == 2 && day == 28) return true;
  const bool thirtyDays = month == 4 || month == 6 || month == 9 || month == 11;
  if (thirtyDays && day == 30) return true;
  return day == 31;
}

AutoTimeStep StepOneHour(const ephemeris::TCalendarInput& read) {
  AutoTimeStep step;
  step.input = read;
  step.input.Time += 1;
  const bool rollsOver = step.input.Time >= kHoursPerDay;
  if (rollsOver) step.input.Time = 0;
  step.timeText = ephemeris::FormatFieldValue(step.input.Time);
  if (!rollsOver) return step;

  step.input.Day += 1;
  step.dayText = ephemeris::FormatFieldValue(step.input.Day);
  step.reachesMonthEnd = IsLastDayOfMonth(step.input.Month, step.input.Day);
  return step;
}
