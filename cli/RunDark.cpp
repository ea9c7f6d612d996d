#include "RunDark.h"

#include <optional>
#include <string>
#include <vector>

#include "CivilNights.h"
#include "DarkArguments.h"
#include "FormSetting.h"
#include "NightOutput.h"
#include "RunCommand.h"

namespace quelin {

int RunDark(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const Result<DarkArguments, Refusal> arguments =
      ReadDarkArguments(line.fields, line.horizon, line.twilight);
  std::vector<std::string> messages = MessagesOf(arguments);
  const std::optional<CivilClock> clock = ClockOf(line, messages);
  if (!messages.empty()) return Refuse(messages, err);

  const CalendarDay& date = arguments->date;
  const int dayCount = arguments->wholeMonth ? DaysOfCalendarMonth(date.year, date.month) : 1;
  const Rounding rounding = line.csv ? Rounding::ToSecond : Rounding::ToMinute;
  // Written only once every night has computed, so a refusal leaves no half table.
  const Result<std::vector<NightsOfDay>> days =
      ComputeNights(arguments->setting, date, dayCount, *clock, rounding);
  if (!days) return Refuse({days.error().message}, err);
  if (!arguments->wholeMonth && days->front().skipped) {
    return Refuse({"this day did not happen in " + clock->Name() + ": its clocks skipped it"}, err);
  }
  if (line.csv) {
    WriteNightCsv(out, *days, *clock);
  } else {
    WriteNightTable(out, *arguments, *days, *clock);
  }
  return kExitSuccess;
}

}  // namespace quelin
