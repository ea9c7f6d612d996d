#include "RunCommand.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CalendarInput.h"
#include "ComparisonOutput.h"
#include "LunarPosition.h"
#include "MonthWalk.h"
#include "PreciseEphemeris.h"
#include "ResultOutput.h"

namespace quelin {

using ephemeris::TCalendarInput;
using ephemeris::TLunarResult;

namespace {

using Computation = TLunarResult (*)(const TCalendarInput&);

Computation ComputationOf(Method method) {
  return method == Method::Precise ? ephemeris::precise::ComputePreciseLunarPosition
                                   : ephemeris::ComputeLunarPosition;
}

// The calendar checks, shared by every method; false once the failed checks'
// messages are written to err.
bool PassesChecks(const TCalendarInput& input, std::ostream& err) {
  const std::vector<std::string> failures = ephemeris::CheckCalendarInput(input);
  for (const std::string& message : failures) err << message << '\n';
  return failures.empty();
}

std::optional<TLunarResult> CheckAndCompute(const TCalendarInput& input, Computation compute,
                                            std::ostream& err) {
  if (!PassesChecks(input, err)) return std::nullopt;
  return compute(input);
}

int RunComparison(const CommandLine& line, const TCalendarInput& input, std::ostream& out,
                  std::ostream& err) {
  if (!PassesChecks(input, err)) return kExitRefused;
  const TLunarResult classic = ephemeris::ComputeLunarPosition(input);
  const TLunarResult precise = ephemeris::precise::ComputePreciseLunarPosition(input);
  if (line.csv) {
    WriteCsvHeader(out, {"classic_", "precise_"});
    WriteCsvRow(out, input, {classic, precise});
  } else {
    WriteComparison(out, classic, precise);
  }
  return kExitSuccess;
}

int RunMoment(const CommandLine& line, std::ostream& out, std::ostream& err) {
  // All four are read before anything is checked, as the window reads its fields.
  const TCalendarInput input{
      ephemeris::ReadCalendarField(line.fields[0]), ephemeris::ReadCalendarField(line.fields[1]),
      ephemeris::ReadCalendarField(line.fields[2]), ephemeris::ReadCalendarField(line.fields[3])};
  if (line.method == Method::Compare) return RunComparison(line, input, out, err);
  const std::optional<TLunarResult> result =
      CheckAndCompute(input, ComputationOf(line.method), err);
  if (!result) return kExitRefused;
  if (line.csv) {
    WriteCsvHeader(out);
    WriteCsvRow(out, input, {*result});
  } else {
    WriteResultLines(out, *result);
  }
  return kExitSuccess;
}

int RunMonth(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const double year = ephemeris::ReadCalendarField(line.fields[0]);
  const double month = ephemeris::ReadCalendarField(line.fields[1]);
  const Computation compute = ComputationOf(line.method);
  // Written only once every hour has computed, so a refusal leaves no half table.
  std::ostringstream table;
  if (line.csv) {
    WriteCsvHeader(table);
  } else {
    WriteMonthHeader(table);
  }
  for (const TCalendarInput& hour : HoursOfMonth(year, month)) {
    const std::optional<TLunarResult> result = CheckAndCompute(hour, compute, err);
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
  try {
    switch (line.request) {
      case Request::Help:
        out << kHelpText;
        return kExitSuccess;
      case Request::Version:
        out << "quelin " << QUELIN_VERSION << '\n';
        return kExitSuccess;
      case Request::Moment:
        return RunMoment(line, out, err);
      case Request::Month:
        return RunMonth(line, out, err);
    }
  } catch (const ephemeris::FloatingPointOverflow& overflow) {
    err << overflow.what() << '\n';
  } catch (const ephemeris::OutsideComputableRange& refusal) {
    err << refusal.what() << '\n';
  }
  return kExitRefused;
}

}  // namespace quelin
