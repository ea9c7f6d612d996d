// The options are one table and the forms another: a form is named by the
// options that select it, takes some others as modifiers, and has a fixed
// number of fields. A new form is a row in each, and touches no other.
#include "CommandLine.h"

#include <bitset>
#include <initializer_list>
#include <span>

namespace quelin {

namespace {

enum class Option {
  Csv,
  Month,
  Precise,
  Compare,
  Phases,
  RiseSet,
  Zone,
  At,
  Table,
  Calendar,
  Ics,
  Output,
  Paper,
  Week,
  Hour,
  Dpi,
  Eclipses,
  Apsides,
  Lang,
  NoYearPage,
  InkSaving,
  Count,  // not an option: how many there are
};

using OptionSet = std::bitset<static_cast<std::size_t>(Option::Count)>;

OptionSet Of(std::initializer_list<Option> options) {
  OptionSet set;
  for (Option option : options) set.set(static_cast<std::size_t>(option));
  return set;
}

// An option by its exact text, and how many values follow it. An option
// with one value may also be written --name=VALUE.
struct OptionSpelling {
  std::string_view name;
  Option option;
  std::size_t valueCount;
};

constexpr OptionSpelling kOptions[] = {
    {"--csv", Option::Csv, 0},
    {"--month", Option::Month, 0},
    {"--precise", Option::Precise, 0},
    {"--compare", Option::Compare, 0},
    {"--phases", Option::Phases, 0},
    {"--rise-set", Option::RiseSet, 0},
    {"--tz", Option::Zone, 1},
    {"--at", Option::At, 2},
    {"--calendar", Option::Calendar, 0},
    {"--ics", Option::Ics, 0},
    {"--output", Option::Output, 1},
    {"--paper", Option::Paper, 1},
    {"--week", Option::Week, 1},
    {"--hour", Option::Hour, 1},
    {"--dpi", Option::Dpi, 1},
    {"--eclipses", Option::Eclipses, 0},
    {"--apsides", Option::Apsides, 0},
    {"--table", Option::Table, 0},
    {"--lang", Option::Lang, 1},
    {"--no-year-page", Option::NoYearPage, 0},
    {"--ink-saving", Option::InkSaving, 0},
};

// --help and --version stand apart: they answer at once, whatever else is given.
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";
constexpr std::string_view kEndOfOptions = "--";

const OptionSet kCalendarModifiers =
    Of({Option::At, Option::Zone, Option::Paper, Option::Week, Option::Hour, Option::Dpi,
        Option::Lang, Option::NoYearPage, Option::InkSaving});

struct Form {
  Request request;
  OptionSet names;      // all of them select the form
  OptionSet modifiers;  // any of them may come with it
  std::size_t fieldCount;
};

const Form kForms[] = {
    {Request::Moment, {}, Of({Option::Csv, Option::Precise, Option::Compare}), 4},
    {Request::Month, Of({Option::Month}), Of({Option::Csv, Option::Precise}), 2},
    {Request::Phases, Of({Option::Phases}), Of({Option::Csv, Option::Zone}), 1},
    {Request::RiseSet, Of({Option::RiseSet}), Of({Option::Csv, Option::Zone}), 5},
    {Request::RiseSetMonth, Of({Option::Month, Option::RiseSet}), Of({Option::Csv, Option::Zone}),
     4},
    {Request::CalendarYear, Of({Option::Calendar, Option::Output}), kCalendarModifiers, 1},
    {Request::CalendarMonth, Of({Option::Calendar, Option::Output}), kCalendarModifiers, 2},
    {Request::PhasesIcs, Of({Option::Ics, Option::Phases}), Of({Option::Zone, Option::Output}), 1},
    {Request::RiseSetMonthIcs, Of({Option::Ics, Option::Month, Option::RiseSet}),
     Of({Option::Zone, Option::Output}), 4},
    {Request::EclipsesIcs, Of({Option::Ics, Option::Eclipses}), Of({Option::Zone, Option::Output}),
     1},
    {Request::ApsidesIcs, Of({Option::Ics, Option::Apsides}), Of({Option::Zone, Option::Output}),
     1},
    {Request::Eclipses, Of({Option::Eclipses}), Of({Option::Csv, Option::Zone, Option::At}), 1},
    {Request::Apsides, Of({Option::Apsides}), Of({Option::Csv, Option::Zone}), 1},
    {Request::Sight, Of({Option::At}), Of({Option::Csv, Option::Zone}), 4},
    // Always CSV: --csv is allowed and changes nothing. With --at, the rows
    // are those of --csv --at for the place.
    {Request::Table, Of({Option::Table}),
     Of({Option::Csv, Option::Precise, Option::Zone, Option::At}), 3},
};

// What a form lacks when only its --output is missing.
constexpr const char* kCalendarWithoutOutput =
    "--calendar needs --output FILE: the .pdf, .svg or .png file to draw the pages into";

// Options that no form takes together.
const OptionSet kExclusive[] = {Of({Option::Precise, Option::Compare}),
                                Of({Option::Precise, Option::At})};

// The form these options and fields make, none for a mix that no form has.
const Form* FormOf(const OptionSet& given, std::size_t fieldCount) {
  for (const OptionSet& pair : kExclusive) {
    if ((given & pair) == pair) return nullptr;
  }
  for (const Form& form : kForms) {
    if ((given & form.names) == form.names && (given & ~form.names & ~form.modifiers).none() &&
        form.fieldCount == fieldCount) {
      return &form;
    }
  }
  return nullptr;
}

const OptionSpelling* SpellingOf(std::string_view argument) {
  for (const OptionSpelling& spelling : kOptions) {
    if (argument == spelling.name) return &spelling;
    if (spelling.valueCount == 1 && argument.size() > spelling.name.size() &&
        argument.starts_with(spelling.name) && argument[spelling.name.size()] == '=') {
      return &spelling;
    }
  }
  return nullptr;
}

// Where an option's values go.
void TakeValues(Option option, std::span<const std::string_view> values, CommandLine& line) {
  switch (option) {
    case Option::Zone:
      line.zone = values[0];
      break;
    case Option::At:
      line.at = PlaceText{values[0], values[1]};
      break;
    case Option::Output:
      line.output = values[0];
      break;
    case Option::Paper:
      line.paper = values[0];
      break;
    case Option::Week:
      line.week = values[0];
      break;
    case Option::Hour:
      line.hour = values[0];
      break;
    case Option::Dpi:
      line.dpi = values[0];
      break;
    case Option::Lang:
      line.lang = values[0];
      break;
    default:
      break;
  }
}

}  // namespace

bool IsHelperRequest(Request request) {
  switch (request) {
    case Request::CalendarYear:
    case Request::CalendarMonth:
    case Request::PhasesIcs:
    case Request::RiseSetMonthIcs:
    case Request::EclipsesIcs:
    case Request::ApsidesIcs:
      return true;
    default:
      return false;
  }
}

const char* const kUsageText =
    "usage: quelin [--csv] [--precise | --compare] YEAR MONTH DAY TIME | "
    "quelin [--csv] [--precise] --month YEAR MONTH | quelin [--csv] [--tz ZONE] --phases YEAR | "
    "quelin [--csv] [--tz ZONE] [--month] --rise-set LAT LON YEAR MONTH [DAY] | "
    "quelin [--csv] [--tz ZONE] [--at LAT LON] --eclipses YEAR | "
    "quelin [--csv] [--tz ZONE] --apsides YEAR | "
    "quelin [--csv] [--tz ZONE] --at LAT LON YEAR MONTH DAY TIME | "
    "quelin [--precise | --at LAT LON] [--tz ZONE] --table FROM TO STEP | "
    "quelin --calendar YEAR [MONTH] --output FILE [--at LAT LON] [--tz ZONE] [--paper letter] "
    "[--week monday|sunday] [--hour H] [--dpi N] [--lang LANG] [--no-year-page] [--ink-saving] | "
    "quelin --ics [--tz ZONE] [--output FILE] (--phases YEAR | --month --rise-set LAT LON YEAR "
    "MONTH | --eclipses YEAR | --apsides YEAR) | quelin --help | quelin --version";

Result<CommandLine> ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  line.arguments = arguments;
  OptionSet given;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || !argument.starts_with("--")) {
      line.fields.push_back(argument);  // a number, such as -74, is a field
      continue;
    }
    if (argument == kHelpOption) return CommandLine{};
    if (argument == kVersionOption) {
      CommandLine version;
      version.request = Request::Version;
      return version;
    }
    if (argument == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    const OptionSpelling* spelling = SpellingOf(argument);
    if (!spelling) return Fail(kUsageText);  // unknown; no number starts so
    const std::size_t bit = static_cast<std::size_t>(spelling->option);
    if (given.test(bit)) return Fail(kUsageText);  // given twice
    given.set(bit);
    const std::string_view inlineValue =
        argument.size() > spelling->name.size() ? argument.substr(spelling->name.size() + 1) : "";
    std::span<const std::string_view> values = arguments.subspan(i + 1);
    if (argument.size() > spelling->name.size()) {
      values = std::span(&inlineValue, 1);  // --name=VALUE
    } else if (values.size() < spelling->valueCount) {
      return Fail(kUsageText);  // values missing at the end
    } else {
      values = values.first(spelling->valueCount);
      i += spelling->valueCount;
    }
    TakeValues(spelling->option, values, line);
  }
  line.csv = given.test(static_cast<std::size_t>(Option::Csv));
  line.yearPage = !given.test(static_cast<std::size_t>(Option::NoYearPage));
  line.inkSaving = given.test(static_cast<std::size_t>(Option::InkSaving));
  line.method = given.test(static_cast<std::size_t>(Option::Compare))   ? Method::Compare
                : given.test(static_cast<std::size_t>(Option::Precise)) ? Method::Precise
                                                                        : Method::Classic;
  const Form* form = FormOf(given, line.fields.size());
  if (!form) {
    const OptionSet withOutput = given | Of({Option::Output});
    const Form* missing = FormOf(withOutput, line.fields.size());
    if (missing &&
        (missing->request == Request::CalendarYear || missing->request == Request::CalendarMonth)) {
      return Fail(kCalendarWithoutOutput);
    }
    return Fail(kUsageText);
  }
  line.request = form->request;
  return line;
}

}  // namespace quelin
