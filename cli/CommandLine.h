// What the quelin command was asked to do, from its arguments.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Result.h"

namespace quelin {

enum class Request {
  Help,             // explain the command
  Moment,           // YEAR MONTH DAY TIME: the four results of one moment
  Month,            // --month YEAR MONTH: the hour-by-hour walk through the month
  Version,          // --version: the package version
  Phases,           // --phases YEAR: the principal phases of the year
  RiseSet,          // --rise-set LAT LON YEAR MONTH DAY: the Moon over the horizon that day
  RiseSetMonth,     // --month --rise-set LAT LON YEAR MONTH: the same, day by day
  CalendarYear,     // --calendar YEAR --output FILE: a page a month to pin up
  CalendarMonth,    // --calendar YEAR MONTH --output FILE: one month's page
  PhasesIcs,        // --ics --phases YEAR: the phases as iCalendar events
  RiseSetMonthIcs,  // --ics --month --rise-set LAT LON YEAR MONTH: rises and sets as events
  EclipsesIcs,      // --ics --eclipses YEAR: the eclipses as events
  ApsidesIcs,       // --ics --apsides YEAR: the perigees and apogees as events
  Eclipses,         // --eclipses YEAR: the year's lunar and solar eclipses
  Apsides,          // --apsides YEAR: the year's perigees and apogees
  Table,            // --table FROM TO STEP: the --csv rows of every step of a span
  Sight,            // --at LAT LON YEAR MONTH DAY TIME: where the Moon stands, how it looks
  EclipsePath,      // --eclipse-path DATE: where a solar eclipse is total or annular
  DarkMonth,        // --dark LAT LON YEAR MONTH: the month's nights, their dark moonless hours
  DarkNight,        // --dark LAT LON YEAR MONTH DAY: the same for the night of a day
  DarkMonthIcs,     // --ics --dark LAT LON YEAR MONTH: the moonless dark windows as events
  DarkNightIcs,     // --ics --dark LAT LON YEAR MONTH DAY: the same for one night
};

// Which computation gives the results.
enum class Method {
  Classic,  // the calculator window's own method
  Precise,  // --precise: the modern lunar and solar theory
  Compare,  // --compare: both, side by side
};

// A place given as --at LATITUDE LONGITUDE, as typed.
struct PlaceText {
  std::string_view latitude;
  std::string_view longitude;
};

struct CommandLine {
  Request request = Request::Help;
  Method method = Method::Classic;
  bool csv = false;
  bool dark = false;                         // --dark, which --calendar takes too
  std::vector<std::string_view> fields;      // texts of the fields, as typed
  std::optional<std::string_view> zone;      // --tz ZONE
  std::optional<PlaceText> at;               // --at LATITUDE LONGITUDE
  std::optional<std::string_view> output;    // --output FILE
  std::optional<std::string_view> paper;     // --paper a4 | letter
  std::optional<std::string_view> week;      // --week monday | sunday
  std::optional<std::string_view> hour;      // --hour H or H:MM
  std::optional<std::string_view> dpi;       // --dpi N
  std::optional<std::string_view> lang;      // --lang fr | de_DE | ...
  bool yearPage = true;                      // not --no-year-page
  bool inkSaving = false;                    // --ink-saving
  std::optional<std::string_view> horizon;   // --horizon DEG
  std::optional<std::string_view> twilight;  // --twilight astronomical | nautical
  std::optional<std::string_view> height;    // --height METRES, of the place of --at
  // Every argument as given, for a form that a program of its own carries out.
  std::span<const std::string_view> arguments;
};

// Forms carried out by a program of their own beside quelin, which takes the
// same arguments: their libraries stay out of every other form's start-up.
// The form table names the program (HelperProgramOf).
bool IsHelperRequest(Request request);

// When the arguments fit no form of the command, the error is the usage text.
// "--" ends the options: every argument after it is a field.
Result<CommandLine> ParseCommandLine(std::span<const std::string_view> arguments);

// One line: every form's synopsis (CommandTable.h).
const std::string& UsageText();
// What `quelin --help` prints (HelpText.cpp).
std::string HelpText();

}  // namespace quelin
