#include "RunCommand.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CalendarInput.h"
#include "ComparisonOutput.h"
#include "EclipsePathSetting.h"
#include "HelperProgram.h"
#include "LunarPosition.h"
#include "MonthWalk.h"
#include "PreciseEphemeris.h"
#include "ResultOutput.h"
#include "RunDark.h"
#include "RunEclipsePath.h"
#include "RunEclipses.h"
#include "RunEvents.h"
#include "RunSight.h"
#include "RunTable.h"

namespace quelin {

using ephemeris::TCalendarInput;
using ephemeris::TLunarResult;

namespace {

using Computation = Result<TLunarResult> (*)(const TCalendarInput&);

Computation ComputationOf(Method method) {
  return method == Method::Precise ? ephemeris::precise::ComputePreciseLunarPosition
                                   : ephemeris::ComputeLunarPosition;
}

// The calendar checks, shared by every method, then the computation. A
// refusal's messages are written to err, one a line.
Result<TLunarResult> CheckAndCompute(const TCalendarInput& input, Computation compute,
                                     std::ostream& err) {
  if (const Status<ephemeris::FailedChecks> checks = ephemeris::CheckCalendarInput(input);
      !checks) {
    for (const std::string& message : checks.error().messages) err << message << '\n';
    return Fail(checks.error().messages.front());
  }
  Result<TLunarResult> result = compute(input);
  if (!result) err << result.error().message << '\n';
  return result;
}

int RunComparison(const CommandLine& line, const TCalendarInput& input, std::ostream& out,
                  std::ostream& err) {
  const Result<TLunarResult> classic = CheckAndCompute(input, ephemeris::ComputeLunarPosition, err);
  if (!classic) return kExitRefused;
  // The checks have passed once; the precise method adds only its own refusal.
  const Result<TLunarResult> precise = ephemeris::precise::ComputePreciseLunarPosition(input);
  if (!precise) {
    err << precise.error().message << '\n';
    return kExitRefused;
  }
  if (line.csv) {
    WriteCsvHeader(out, {"classic_", "precise_"});
    WriteCsvRow(out, input, {*classic, *precise});
  } else {
    WriteComparison(out, *classic, *precise);
  }
  return kExitSuccess;
}

int RunMoment(const CommandLine& line, std::ostream& out, std::ostream& err) {
  // All four are read before anything is checked, as the window reads its fields.
  const Result<TCalendarInput> input =
      ephemeris::ReadCalendarInput(line.fields[0], line.fields[1], line.fields[2], line.fields[3]);
  if (!input) {
    err << input.error().message << '\n';
    return kExitRefused;
  }
  if (line.method == Method::Compare) return RunComparison(line, *input, out, err);
  const Result<TLunarResult> result = CheckAndCompute(*input, ComputationOf(line.method), err);
  if (!result) return kExitRefused;
  if (line.csv) {
    WriteCsvHeader(out);
    WriteCsvRow(out, *input, {*result});
  } else {
    WriteResultLines(out, *result);
  }
  return kExitSuccess;
}

int RunMonth(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const Result<double> year = ephemeris::ReadCalendarField(line.fields[0]);
  const Result<double> month = year ? ephemeris::ReadCalendarField(line.fields[1]) : year;
  if (!month) {
    err << month.error().message << '\n';
    return kExitRefused;
  }
  const Computation compute = ComputationOf(line.method);
  // Written only once every hour has computed, so a refusal leaves no half table.
  std::ostringstream table;
  if (line.csv) {
    WriteCsvHeader(table);
  } else {
    WriteMonthHeader(table);
  }
  for (const TCalendarInput& hour : HoursOfMonth(*year, *month)) {
    const Result<TLunarResult> result = CheckAndCompute(hour, compute, err);
    if (!result) return kExitRefused;
    if (line.csv) {
      WriteCsvRow(table, hour, {*result});
    } else {
      WriteMonthRow(table, hour, *result);
    }
  }
  out << table.str();
  return kExitSuccess;
}

}  // namespace

int RunCommand(const CommandLine& line, std::ostream& out, std::ostream& err) {
  switch (line.request) {
    case Request::Help:
      out << HelpText();
      return kExitSuccess;
    case Request::Version:
      out << "quelin " << QUELIN_VERSION << '\n';
      return kExitSuccess;
    case Request::Moment:
      return RunMoment(line, out, err);
    case Request::Month:
      return RunMonth(line, out, err);
    case Request::Phases:
      return RunPhases(line, out, err);
    case Request::RiseSet:
      return RunRiseSet(line, out, err);
    case Request::RiseSetMonth:
      return RunRiseSetMonth(line, out, err);
    case Request::Table:
      return RunTable(line, out, err);
    case Request::Eclipses:
      return RunEclipses(line, out, err);
    case Request::Apsides:
      return RunApsides(line, out, err);
    case Request::Sight:
      return RunSight(line, out, err);
    case Request::EclipsePath:
      if (DrawsMap(line)) {
        out.flush();
        return RunHelperProgram(kMapProgram, line.arguments, err);
      }
      return RunEclipsePath(line, out, err);
    case Request::DarkMonth:
    case Request::DarkNight:
      return RunDark(line, out, err);
    default:
      break;
  }
  // Every other form is carried out by the program the form table names.
  const std::string_view helper = HelperProgramOf(line.request);
  if (helper.empty()) return kExitUsage;  // not reached: a form without a runner
  out.flush();
  return RunHelperProgram(helper, line.arguments, err);
}

}  // namespace quelin
