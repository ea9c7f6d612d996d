#include "RunSight.h"

#include <optional>
#include <string>
#include <vector>

#include "EventArguments.h"
#include "FormSetting.h"
#include "MoonSight.h"
#include "ProgramEntry.h"
#include "SightOutput.h"

namespace quelin {

namespace precise = ephemeris::precise;

int RunSight(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const Result<SightArguments, Refusal> arguments =
      ReadSightArguments(line.at->latitude, line.at->longitude, line.fields);
  std::vector<std::string> messages = MessagesOf(arguments);
  const std::optional<CivilClock> clock = ClockOf(line, messages);
  if (!messages.empty()) return Refuse(messages, err);

  const Result<precise::Instant> instant = clock->InstantOfCivil(arguments->date, arguments->hours);
  if (!instant) return Refuse({instant.error().message}, err);
  const Result<precise::MoonSight> sight = precise::ComputeMoonSight(arguments->place, *instant);
  if (!sight) return Refuse({sight.error().message}, err);
  if (line.csv) {
    out << kSightCsvHeader << '\n' << SightCsvRow(*instant, *sight, *clock) << '\n';
  } else {
    WriteSightLines(out, *instant, *sight, *clock);
  }
  return kExitSuccess;
}

}  // namespace quelin
