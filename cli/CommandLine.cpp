#include "CommandLine.h"

#include <utility>

namespace quelin {

namespace {

constexpr std::size_t kMomentFieldCount = 4;  // year, month, day, time
constexpr std::size_t kMonthFieldCount = 2;   // year, month

// The options seen so far; each may be given once.
struct Options {
  bool csv = false;
  bool month = false;
  bool precise = false;
  bool compare = false;
};

// Every option that shapes a command, by its exact text. --help and --version
// stand apart: they answer at once, whatever else is given.
constexpr std::pair<std::string_view, bool Options::*> kOptions[] = {
    {"--csv", &Options::csv},
    {"--month", &Options::month},
    {"--precise", &Options::precise},
    {"--compare", &Options::compare},
};

constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";

// Points at the option's flag, or null when the argument is no option.
bool Options::*FindOption(std::string_view argument) {
  for (const auto& [name, flag] : kOptions) {
    if (argument == name) return flag;
  }
  return nullptr;
}

}  // namespace

const char* const kUsageText =
    "usage: quelin [--csv] [--precise | --compare] YEAR MONTH DAY TIME | "
    "quelin [--csv] [--precise] --month YEAR MONTH | quelin --help | quelin --version";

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

  --precise
      With either form: the same four figures from a modern lunar and solar
      theory (ERFA) instead of the window's classic method. The date and time
      are Universal Time; ra and dec are the Moon's apparent geocentric place
      on the true equator and equinox of date; phase is the lit fraction of
      the disc from the phase angle; age is the Moon's elongation from the Sun
      in ecliptic longitude (0 to 360 degrees) divided by 12.857142, the same
      28-unit cycle as the window's age, so the figures compare one to one.
      In CSV, julian_day is the true Julian day (UT) of the date at 0 h and
      day_number the days (UT) from 1990 January 0.0.

  --compare
      With YEAR MONTH DAY TIME: the classic and the precise figures side by
      side, and how far the classic ones are off (classic minus precise): ra
      also in minutes of time, dec in minutes of arc, and the distance between
      the two positions on the sky in minutes of arc. With --csv one row with
      the classic_ and the precise_ columns.

  --csv
      Comma-separated values under the header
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

Result<CommandLine> ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  Options options;
  for (std::string_view argument : arguments) {
    if (argument == kHelpOption) return CommandLine{};
    if (argument == kVersionOption) return CommandLine{.request = Request::Version, .fields = {}};
    if (bool Options::*flag = FindOption(argument)) {
      if (options.*flag) return Fail(kUsageText);  // given twice
      options.*flag = true;
    } else if (argument.starts_with("--")) {
      return Fail(kUsageText);  // unknown option; no number starts so
    } else {
      line.fields.push_back(argument);
    }
  }
  if (options.precise && options.compare) return Fail(kUsageText);
  if (options.compare && options.month) return Fail(kUsageText);
  line.csv = options.csv;
  line.method = options.compare   ? Method::Compare
                : options.precise ? Method::Precise
                                  : Method::Classic;
  line.request = options.month ? Request::Month : Request::Moment;
  const std::size_t wanted = options.month ? kMonthFieldCount : kMomentFieldCount;
  if (line.fields.size() != wanted) return Fail(kUsageText);
  return line;
}

}  // namespace quelin
