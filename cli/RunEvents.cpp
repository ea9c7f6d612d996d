#include "RunEvents.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CivilClock.h"
#include "CivilEvents.h"
#include "CivilSpan.h"
#include "EventArguments.h"
#include "FormSetting.h"
#include "MoonEvents.h"
#include "PhaseOutput.h"
#include "ProgramEntry.h"
#include "RiseSetOutput.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

// The place, the day and the clock of --rise-set, or none when a refusal
// has been written.
struct RiseSetSetting {
  RiseSetArguments arguments;
  CivilClock clock;
};

std::optional<RiseSetSetting> ReadRiseSet(const CommandLine& line, std::ostream& err) {
  const Result<RiseSetArguments, Refusal> arguments = ReadRiseSetArguments(line.fields);
  std::vector<std::string> messages = MessagesOf(arguments);
  const std::optional<CivilClock> clock = ClockOf(line, messages);
  if (!messages.empty()) {
    Refuse(messages, err);
    return std::nullopt;
  }
  return RiseSetSetting{*arguments, *clock};
}

}  // namespace

int RunPhases(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const Result<int, Refusal> year = ReadYear(line.fields[0]);
  std::vector<std::string> messages = MessagesOf(year);
  const std::optional<CivilClock> clock = ClockOf(line, messages);
  if (!messages.empty()) return Refuse(messages, err);

  const Result<std::vector<precise::MoonPhase>> phases =
      PhasesWrittenIn(WrittenSpan(YearSpan(*year), *clock, RoundingOf(line)));
  if (!phases) return Refuse({phases.error().message}, err);
  if (line.csv) {
    WritePhaseCsv(out, *phases, *clock);
  } else {
    WritePhaseLines(out, *phases, *clock);
  }
  return kExitSuccess;
}

int RunRiseSet(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::optional<RiseSetSetting> setting = ReadRiseSet(line, err);
  if (!setting) return kExitRefused;
  const CivilClock& clock = setting->clock;

  const Result<MoonDay> day =
      ComputeMoonDay(setting->arguments.place, setting->arguments.date, clock);
  if (!day) return Refuse({day.error().message}, err);
  if (day->skipped) {
    return Refuse({"this day did not happen in " + clock.Name() + ": its clocks skipped it"}, err);
  }
  if (line.csv) {
    WriteDayCsv(out, *day, clock);
  } else {
    WriteDayLines(out, *day, clock);
  }
  return kExitSuccess;
}

int RunRiseSetMonth(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::optional<RiseSetSetting> setting = ReadRiseSet(line, err);
  if (!setting) return kExitRefused;
  const CivilClock& clock = setting->clock;

  // Written only once every day has computed, so a refusal leaves no half table.
  const Result<std::vector<MoonDay>> days =
      ComputeMoonMonth(setting->arguments.place, setting->arguments.date, clock);
  if (!days) return Refuse({days.error().message}, err);
  if (line.csv) {
    WriteMonthCsv(out, *days, clock);
  } else {
    WriteMonthTable(out, setting->arguments, *days, clock);
  }
  return kExitSuccess;
}

}  // namespace quelin
