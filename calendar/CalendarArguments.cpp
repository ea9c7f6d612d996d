/*
 * Turns the command line's words into one CalendarSettings, or into a refusal with the messages of
 * the parts that failed. ReadCalendarSettings runs the readers one after another over the same
 * settings and message list, and a bad argument does not stop the readers after it, so one run can
 * report several. The order matters twice: the place is read before the nights that need it, and
 * the file's format before the resolution that depends on it.
 */
#include "CalendarArguments.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "DarkArguments.h"
#include "FormSetting.h"
#include "OutputName.h"
#include "Units.h"

namespace calendar {

using quelin::CalendarDay;
using quelin::CalendarSettings;
using quelin::CivilClock;
using quelin::CommandLine;
using quelin::MessagesOf;
using quelin::PageFormat;
using quelin::Paper;
using quelin::Quoted;
using quelin::ReadWholeNumber;
using quelin::Refusal;
using quelin::Result;
using quelin::WeekStart;

namespace {

// ReadOutput's message spells both limits out as text, so a change here needs one there.
constexpr int kLeastDpi = 50;
constexpr int kMostDpi = 1200;
constexpr std::size_t kLongestLanguage = 64;

std::string Lower(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for a negative value other than EOF, hence the step through unsigned
  // char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::optional<PageFormat> FormatOf(std::string_view path) {
  if (quelin::HasExtension(path, ".pdf")) return PageFormat::Pdf;
  if (quelin::HasExtension(path, ".svg")) return PageFormat::Svg;
  if (quelin::HasExtension(path, ".png")) return PageFormat::Png;
  return std::nullopt;
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A locale's name as LANG and --lang give it: a language of two or three
// letters, then parts such as a territory or script after _ or -, then a
// codeset after . and a modifier after @ (fr, pt_BR, de-AT, sr_RS@latin,
// fr_FR.UTF-8); or C or POSIX.
bool IsLanguageName(std::string_view name) {
  if (name == "C" || name == "POSIX") return true;
  if (name.size() > kLongestLanguage) return false;
  // Without a dot or an at sign the whole name is the tag; "fr_FR.UTF-8" gives "fr_FR", and
  // ".UTF-8" is left for the last loop.
  const std::string_view tag = name.substr(0, name.find_first_of(".@"));
  std::size_t letters = 0;
  while (letters < tag.size() && IsLetter(tag[letters])) ++letters;
  if (letters < 2 || letters > 3) return false;
  for (std::size_t i = letters; i < tag.size(); ++i) {
    const char c = tag[i];
    const bool separator = c == '_' || c == '-';
    // A separator needs a letter or digit after it: "pt_" and "pt__BR" both fail.
    if (separator && (i + 1 == tag.size() || tag[i + 1] == '_' || tag[i + 1] == '-')) return false;
    if (!separator && !IsLetter(c) && !(c >= '0' && c <= '9')) return false;
  }
  for (const char c : name.substr(tag.size())) {
    // Unsigned, so that bytes from 128 up do not count as negative and fall under the space.
    if (static_cast<unsigned char>(c) <= ' ' || c == '/') return false;
  }
  return true;
}

// "21" or "20:30".
bool ReadHour(std::string_view text, CalendarSettings& settings) {
  const std::size_t colon = text.find(':');
  const std::optional<long long> hour = ReadWholeNumber(text.substr(0, colon));
  std::optional<long long> minute = 0;
  if (colon != std::string_view::npos) {
    const std::string_view minutes = text.substr(colon + 1);
    // Two characters exactly: "20:5" is refused, "20:05" gives 5, and "21" keeps minute 0.
    minute = minutes.size() == 2 ? ReadWholeNumber(minutes) : std::nullopt;
  }
  // front() needs a non-empty text, which ReadChoices makes sure of. The sign test turns down
  // "-0", whose value is within range.
  if (!hour || !minute || text.front() == '-' || text.front() == '+' || *hour < 0 ||
      *hour >= quelin::kHoursPerDay || *minute < 0 || *minute >= quelin::kMinutesPerHour) {
    return false;
  }
  settings.hour = static_cast<int>(*hour);
  settings.minute = static_cast<int>(*minute);
  return true;
}

void ReadChoices(const CommandLine& line, CalendarSettings& settings,
                 std::vector<std::string>& messages) {
  if (line.paper) {
    // Matched without regard to case, while the message quotes the word as typed.
    const std::string paper = Lower(*line.paper);
    if (paper == "a4" || paper == "letter") {
      settings.paper = paper == "a4" ? Paper::A4 : Paper::Letter;
    } else {
      messages.push_back("the paper must be a4 or letter, not " + Quoted(*line.paper));
    }
  }
  if (line.week) {
    const std::string week = Lower(*line.week);
    if (week == "monday" || week == "sunday") {
      settings.week = week == "monday" ? WeekStart::Monday : WeekStart::Sunday;
    } else {
      messages.push_back("the week must start on monday or sunday, not " + Quoted(*line.week));
    }
  }
  if (line.hour && (line.hour->empty() || !ReadHour(*line.hour, settings))) {
    messages.push_back("the hour must be a time of day such as 21 or 20:30, not " +
                       Quoted(*line.hour));
  }
  if (line.lang) {
    if (IsLanguageName(*line.lang)) {
      settings.language = std::string(*line.lang);
    } else {
      messages.push_back("the language must be a code such as fr, de or pt_BR, not " +
                         Quoted(*line.lang));
    }
  }
  settings.yearPage = line.yearPage;
  settings.inkSaving = line.inkSaving;
}

void ReadOutput(const CommandLine& line, CalendarSettings& settings,
                std::vector<std::string>& messages) {
  // Precondition: line.output holds a value. The name is stored before its ending is checked, so
  // the message can quote it.
  settings.output = std::string(*line.output);
  const std::optional<PageFormat> format = FormatOf(settings.output);
  if (!format) {
    messages.push_back("the calendar's file name must end in .pdf, .svg or .png, not " +
                       Quoted(settings.output));
    return;
  }
  settings.format = *format;
  if (line.dpi) {
    const std::optional<long long> dpi = ReadWholeNumber(*line.dpi);
    // A resolution for a PDF or SVG is refused even when its number is good.
    if (settings.format != PageFormat::Png) {
      messages.push_back("--dpi is for a PNG file; a PDF or SVG page has no pixels");
    } else if (!dpi || *dpi < kLeastDpi || *dpi > kMostDpi) {
      messages.push_back(
          "the resolution must be a whole number of dots per inch from 50 to "
          "1200, not " +
          Quoted(*line.dpi));
    } else {
      settings.dpi = static_cast<int>(*dpi);
    }
  }
  const bool perMonth = settings.output.find(quelin::kMonthPattern) != std::string::npos;
  // One field is a year alone, whose months need a PDF or a name with %m; with a month given, a
  // single file does.
  if (line.fields.size() == 1 && settings.format != PageFormat::Pdf && !perMonth) {
    messages.push_back(
        "an SVG or PNG file holds one month: give MONTH, or a file name with %m, such as "
        "moon-%m.png, for a file per month");
  }
}

// --dark and what it takes: the nights of the place of --at.
void ReadNights(const CommandLine& line, CalendarSettings& settings,
                std::vector<std::string>& messages) {
  if (!line.dark) {
    if (line.horizon || line.twilight)
      messages.emplace_back("--horizon and --twilight go with --dark");
    return;
  }
  quelin::NightSetting nights;
  quelin::ReadNightChoices(line.horizon, line.twilight, nights, messages);
  // A bad --at already has its message from ReadCalendarSettings, so a place left unset adds
  // nothing more here.
  if (!line.at) {
    messages.emplace_back("--dark draws the nights of a place: give --at LAT LON");
  } else if (settings.place) {
    nights.place = *settings.place;
    settings.nights = nights;
  }
}

}  // namespace

Result<CalendarSettings, Refusal> ReadCalendarSettings(const CommandLine& line) {
  std::vector<std::string> messages;
  CalendarSettings settings;
  // Two fields are a year and a month; otherwise fields[0] is read as the year, so the caller
  // gives at least one.
  if (line.fields.size() == 2) {
    // A fixed day 1 completes the date, and only the year and month are kept from it.
    const Result<CalendarDay, Refusal> first =
        quelin::ReadCalendarDay(line.fields[0], line.fields[1], "1");
    for (const std::string& message : MessagesOf(first)) messages.push_back(message);
    if (first) {
      settings.year = first->year;
      settings.month = first->month;
    }
  } else {
    const Result<int, Refusal> year = quelin::ReadYear(line.fields[0]);
    for (const std::string& message : MessagesOf(year)) messages.push_back(message);
    if (year) settings.year = *year;
  }
  if (line.at) {
    const auto place = quelin::ReadGroundPlace(line.at->latitude, line.at->longitude);
    for (const std::string& message : MessagesOf(place)) messages.push_back(message);
    if (place) settings.place = *place;
  }
  if (const std::optional<CivilClock> clock = quelin::ClockOf(line, messages)) {
    settings.clock = *clock;
  }
  ReadNights(line, settings, messages);
  ReadChoices(line, settings, messages);
  ReadOutput(line, settings, messages);
  // One message is enough to withhold the settings, which may be filled only in part by now.
  if (!messages.empty()) return Refusal{std::move(messages)};
  return settings;
}

}  // namespace calendar
