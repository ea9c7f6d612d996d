#include "FormSetting.h"

#include "ProgramEntry.h"

namespace quelin {

std::optional<CivilClock> ClockOf(const CommandLine& line, std::vector<std::string>& messages) {
  if (!line.zone) return CivilClock::Universal();
  Result<CivilClock> clock = CivilClock::OfZone(*line.zone);
  if (!clock) {
    messages.push_back(clock.error().message);
    return std::nullopt;
  }
  return *clock;
}

Rounding RoundingOf(const CommandLine& line) {
  return line.csv ? Rounding::ToSecond : Rounding::ToMinute;
}

int Refuse(const std::vector<std::string>& messages, std::ostream& err) {
  for (const std::string& message : messages) err << message << '\n';
  return kExitRefused;
}

}  // namespace quelin
