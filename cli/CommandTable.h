// The command's options and forms, one row each, with what each does. The
// parser reads them (CommandLine.cpp), and every text that documents the
// command is written from them: `quelin --help` (HelpText.cpp), the manual
// page and docs/command-line.md (reference/). A new option is one row of
// Options(), a new form one row of Forms(): nothing else lists them.
//
// The texts are in the reference's markup (ReferenceText.h): paragraphs
// apart by a blank line, a paragraph whose lines begin with four blanks
// shown as it is; option names and value names are told by themselves.
#pragma once

#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"

namespace quelin {

// In the order the synopses and the reference show them.
enum class Option {
  Csv,
  Precise,
  Compare,
  Zone,
  At,
  Height,
  Ics,
  Month,
  Phases,
  RiseSet,
  Eclipses,
  Apsides,
  Dark,
  Table,
  EclipsePath,
  Calendar,
  Output,
  Paper,
  Week,
  Hour,
  Dpi,
  Lang,
  NoYearPage,
  InkSaving,
  Horizon,
  Twilight,
  Help,          // answers at once, whatever else is given
  Version,       // likewise
  EndOfOptions,  // "--": every argument after it is a field
  Count,         // not an option: how many there are
};

using OptionSet = std::bitset<static_cast<std::size_t>(Option::Count)>;

constexpr OptionSet Of(std::initializer_list<Option> options) {
  unsigned long long bits = 0;
  for (Option option : options) bits |= 1ULL << static_cast<unsigned>(option);
  return OptionSet(bits);
}

// Where an option goes in the command line read: its values, or that it
// was given.
using TakeOption = void (*)(std::span<const std::string_view> values, CommandLine& line);

struct OptionRow {
  std::string_view name;  // "--tz"
  Option option;
  // The words that follow it, one value each ("LAT LON"); an option with
  // one value may also be written --name=VALUE.
  std::string_view values;
  std::string_view text;      // what it does
  TakeOption take = nullptr;  // none for an option that only names forms
};

// A command and what it prints; the reference shows it and a test runs it.
struct Example {
  std::string_view arguments;  // after quelin, apart by blanks, as typed without a shell
  std::string_view shows;      // its lines, both outputs as a terminal shows them; "..." any lines
  int status = 0;              // its exit status
};

struct FormRow {
  Request request;
  OptionSet names;          // all of them select the form
  OptionSet modifiers;      // any of them may come with it
  std::string_view fields;  // the fields' names, one field each: "YEAR MONTH DAY TIME"
  std::string_view helper;  // the program beside quelin that carries it out, if another does
  std::string_view text;    // what it does; empty: told with the form before it
  std::span<const Example> examples = {};
};

// A part of the reference that no one option or form holds.
struct ReferenceNote {
  std::string_view title;
  std::string_view text;
  std::span<const Example> examples = {};
};

inline constexpr std::string_view kCommandName = "quelin";
inline constexpr std::string_view kCalendarProgram = "quelin-calendar";  // the drawing
inline constexpr std::string_view kIcsProgram = "quelin-ics";            // iCalendar files
inline constexpr std::string_view kMapProgram = "quelin-map";            // eclipse maps

std::span<const OptionRow> Options();
std::span<const FormRow> Forms();
// Options that no form takes together, by twos.
std::span<const OptionSet> ExclusiveOptions();
// Options that say something only of another: the first needs the second.
struct OptionNeed {
  Option option;
  Option needed;
};
std::span<const OptionNeed> OptionNeeds();
std::span<const ReferenceNote> Notes();
std::string_view CommandSummary();       // one sentence: what quelin tells
std::string_view CommandIntroduction();  // the reference's opening

const OptionRow& RowOf(Option option);
// The forms told together: a form with its text and those after it without.
std::vector<std::span<const FormRow>> FormGroups();
// An option as typed with its values: "--at LAT LON".
std::string OptionWithValues(const OptionRow& row);
// The helper program of a form that another program carries out, else empty.
std::string_view HelperProgramOf(Request request);
std::size_t WordCount(std::string_view words);

// A form's arguments, options first, as one line: "quelin [--csv] [--tz
// ZONE] --phases YEAR". The fields follow the last name without a value.
std::string FormSynopsis(const FormRow& form);
// The same without the modifiers: "quelin --phases YEAR".
std::string FormCall(const FormRow& form);
// Every form's synopsis, then those of --help and --version.
std::vector<std::string> SynopsisLines();

}  // namespace quelin
