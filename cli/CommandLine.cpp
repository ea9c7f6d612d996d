#include "CommandLine.h"

namespace quelin {

namespace {
constexpr std::size_t kMomentFieldCount = 4;  // year, month, day, time
constexpr std::size_t kMonthFieldCount = 2;   // year, month
}  // namespace

const char* const kUsageText =
    "usage: quelin [--csv] YEAR MONTH DAY TIME | quelin [--csv] --month YEAR MONTH | quelin --help "
    "| quelin --version";

const char* const kHelpText = R"(quelin - lunar age, phase, right ascension and declination

  quelin YEAR MONTH DAY TIME
      Prints the four results of that moment as the calculator window shows
      them, one per line: age (days, 28-day cycle), phase (illuminated
      percent), ra (right ascension, hours) and dec (declination, degrees).

  quelin --month YEAR MONTH
      Walks through the month hour by hour as the window's auto-time mode
      does: from day 1 hour 0 to hour 0 of the month's last day (day 28 for
      month 2, 30 for months 4, 6, 9 and 11, 31 otherwise). One row per hour
      with the columns day, time, age, phase, ra and dec.

  --csv
      With either form: comma-separated values under the header
      year,month,day,time,julian_day,day_number,age,phase,right_ascension,declination
      with every number written to 17 significant digits.

  --help
      Shows this text.

  --version
      Prints the package version.

Each argument is read as the window reads its fields: a number in full,
with an optional sign, a point as the only decimal separator and an
optional exponent (1.99e3); leading blanks are skipped; anything else,
including a trailing blank, reads as 0. Fractions are allowed everywhere.
The date must pass the calendar checks: year 1600 to 2050, month 1 to 12,
day 1 to 31, time 0 to 24 hours, no 31st in months 4, 6, 9 and 11, at most
29 days in month 2 (in every year).

Exit status: 0 on success; 1 when a calendar check fails (each message on
its own line on standard error, in their fixed order), when a number is too
large to be held ("Floating point overflow") or when the date cannot be
computed; 2 when the arguments fit no form of the command.
)";

std::optional<CommandLine> ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  bool monthWalk = false;
  for (std::string_view argument : arguments) {
    if (argument == "--help") {
      return CommandLine{};
    } else if (argument == "--version") {
      return CommandLine{.request = Request::Version, .csv = false, .fields = {}};
    } else if (argument == "--csv" && !line.csv) {
      line.csv = true;
    } else if (argument == "--month" && !monthWalk) {
      monthWalk = true;
    } else if (argument.starts_with("--")) {
      return std::nullopt;  // unknown or repeated option; no number starts so
    } else {
      line.fields.push_back(argument);
    }
  }
  line.request = monthWalk ? Request::Month : Request::Moment;
  const std::size_t wanted = monthWalk ? kMonthFieldCount : kMomentFieldCount;
  if (line.fields.size() != wanted) return std::nullopt;
  return line;
}

}  // namespace quelin
