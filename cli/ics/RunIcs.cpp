#include "RunIcs.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "CalendarEvents.h"
#include "CivilEvents.h"
#include "CivilNights.h"
#include "CivilSpan.h"
#include "CommandTable.h"
#include "DarkArguments.h"
#include "EventArguments.h"
#include "FormSetting.h"
#include "IcsText.h"
#include "OutputName.h"
#include "PlaceLabel.h"
#include "ProgramEntry.h"
#include "ReplaceFiles.h"

namespace quelin {

namespace {

constexpr std::string_view kIcsSuffix = ".ics";

void CheckOutputName(const CommandLine& line, std::vector<std::string>& messages) {
  if (line.output && !HasExtension(*line.output, kIcsSuffix)) {
    messages.push_back("the iCalendar file's name must end in .ics, not \"" +
                       std::string(*line.output) + "\"");
  }
}

void TakeMessages(std::vector<std::string> more, std::vector<std::string>& messages) {
  messages.insert(messages.end(), more.begin(), more.end());
}

std::string MonthText(const CalendarDay& month) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d", month.year, month.month);
  return text.data();
}

std::string DateText(const CalendarDay& date) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", date.year, date.month, date.day);
  return text.data();
}

struct IcsFile {
  std::string name;
  std::vector<CalendarEvent> events;
};

// The file to stdout or into its place.
int Write(const CommandLine& line, const IcsFile& file, const cctz::civil_second& stamp,
          std::ostream& out, std::ostream& err) {
  const std::string text = IcsText({file.name, stamp}, file.events);
  if (!line.output) {
    out << text;
    return kExitSuccess;
  }
  const std::vector<FileContents> files{{std::string(*line.output), text}};
  if (const Status<> written = ReplaceFiles(files); !written) {
    return Refuse({written.error().message}, err);
  }
  return kExitSuccess;
}

// A calendar file holds what the text forms list: the events written in
// the year to the minute.
WrittenSpan YearAsWritten(int year, const CivilClock& clock) {
  return WrittenSpan(YearSpan(year), clock, Rounding::ToMinute);
}

Result<IcsFile> PhasesFile(int year, const CivilClock& clock) {
  const Result<std::vector<ephemeris::precise::MoonPhase>> phases =
      PhasesWrittenIn(YearAsWritten(year, clock));
  if (!phases) return phases.error();
  return IcsFile{"Moon phases " + std::to_string(year), PhaseEvents(*phases)};
}

Result<IcsFile> RiseSetFile(const RiseSetArguments& arguments, const CivilClock& clock) {
  const Result<std::vector<MoonDay>> days =
      ComputeMoonMonth(arguments.place, arguments.date, clock);
  if (!days) return days.error();
  return IcsFile{
      "Moonrise and moonset " + MonthText(arguments.date) + " at " + PlaceLabel(arguments.place),
      RiseSetEvents(*days, arguments.place, clock)};
}

Result<IcsFile> EclipsesFile(int year, const CivilClock& clock) {
  const Result<std::vector<ephemeris::precise::Eclipse>> eclipses =
      EclipsesWrittenIn(YearAsWritten(year, clock));
  if (!eclipses) return eclipses.error();
  return IcsFile{"Eclipses " + std::to_string(year), EclipseEvents(*eclipses)};
}

Result<IcsFile> ApsidesFile(int year, const CivilClock& clock) {
  const Result<std::vector<ephemeris::precise::Apsis>> apsides =
      ApsidesWrittenIn(YearAsWritten(year, clock));
  if (!apsides) return apsides.error();
  return IcsFile{"Perigees and apogees " + std::to_string(year), ApsisEvents(*apsides)};
}

// The windows of the nights the text writes: its rounding, its days.
Result<IcsFile> DarkFile(const DarkArguments& arguments, const CivilClock& clock) {
  const CalendarDay& date = arguments.date;
  const int dayCount = arguments.wholeMonth ? DaysOfCalendarMonth(date.year, date.month) : 1;
  const Result<std::vector<NightsOfDay>> days =
      ComputeNights(arguments.setting, date, dayCount, clock, Rounding::ToMinute);
  if (!days) return days.error();
  if (!arguments.wholeMonth && days->front().skipped) {
    return Fail("this day did not happen in " + clock.Name() + ": its clocks skipped it");
  }
  const std::string span = arguments.wholeMonth ? MonthText(date) : DateText(date);
  return IcsFile{"Dark moonless nights " + span + " at " + PlaceLabel(arguments.setting.place),
                 DarkWindowEvents(*days, arguments.setting)};
}

using YearFile = Result<IcsFile> (*)(int year, const CivilClock& clock);

YearFile YearFileOf(Request request) {
  switch (request) {
    case Request::PhasesIcs:
      return PhasesFile;
    case Request::EclipsesIcs:
      return EclipsesFile;
    case Request::ApsidesIcs:
      return ApsidesFile;
    default:
      return nullptr;
  }
}

}  // namespace

int RunIcs(const CommandLine& line, const cctz::civil_second& stamp, std::ostream& out,
           std::ostream& err) {
  std::vector<std::string> messages;
  std::optional<Result<IcsFile>> file;
  if (const YearFile yearFile = YearFileOf(line.request)) {
    const Result<int, Refusal> year = ReadYear(line.fields[0]);
    TakeMessages(MessagesOf(year), messages);
    const std::optional<CivilClock> clock = ClockOf(line, messages);
    CheckOutputName(line, messages);
    if (!messages.empty()) return Refuse(messages, err);
    file = yearFile(*year, *clock);
  } else if (line.request == Request::RiseSetMonthIcs) {
    const Result<RiseSetArguments, Refusal> arguments = ReadRiseSetArguments(line.fields);
    TakeMessages(MessagesOf(arguments), messages);
    const std::optional<CivilClock> clock = ClockOf(line, messages);
    CheckOutputName(line, messages);
    if (!messages.empty()) return Refuse(messages, err);
    file = RiseSetFile(*arguments, *clock);
  } else if (line.request == Request::DarkMonthIcs || line.request == Request::DarkNightIcs) {
    const Result<DarkArguments, Refusal> arguments =
        ReadDarkArguments(line.fields, line.horizon, line.twilight);
    TakeMessages(MessagesOf(arguments), messages);
    const std::optional<CivilClock> clock = ClockOf(line, messages);
    CheckOutputName(line, messages);
    if (!messages.empty()) return Refuse(messages, err);
    file = DarkFile(*arguments, *clock);
  } else if (line.request == Request::Version) {
    out << kIcsProgram << ' ' << QUELIN_VERSION << '\n';
    return kExitSuccess;
  } else if (line.request == Request::Help) {
    out << HelpText();
    return kExitSuccess;
  } else {
    // quelin runs this program for --ics alone.
    err << kIcsProgram << " writes the iCalendar files of quelin --ics; run quelin for the other "
        << "forms\n"
        << UsageText() << '\n';
    return kExitUsage;
  }
  if (!*file) return Refuse({file->error().message}, err);
  return Write(line, file->value(), stamp, out, err);
}

}  // namespace quelin
