// A year's eclipses or apsides: those whose instant is written in the year
// (the greatest eclipse's), as every form keeps them (CivilEvents.h).
#include "RunEclipses.h"

#include <optional>
#include <string>
#include <vector>

#include "ApsisOutput.h"
#include "CivilEvents.h"
#include "CivilSpan.h"
#include "EclipseOutput.h"
#include "EventArguments.h"
#include "FormSetting.h"
#include "ProgramEntry.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

// The year and the clock, or the messages of a refusal in the order of the
// arguments: the place, the year, the zone.
struct YearSetting {
  int year;
  CivilClock clock;
  std::optional<precise::GroundPlace> place;
  std::optional<double> heightMetres;  // of the place, when given
};

Result<YearSetting, Refusal> ReadYearSetting(const CommandLine& line) {
  std::vector<std::string> messages;
  std::optional<precise::GroundPlace> place;
  std::optional<double> height;
  if (line.at) {
    const Result<precise::GroundPlace, Refusal> read =
        ReadGroundPlace(line.at->latitude, line.at->longitude);
    messages = MessagesOf(read);
    if (read) place = *read;
  }
  if (line.height) {
    const Result<double, Refusal> read = ReadHeight(*line.height);
    for (std::string& message : MessagesOf(read)) messages.push_back(std::move(message));
    if (read) height = *read;
  }
  const Result<int, Refusal> year = ReadYear(line.fields[0]);
  for (std::string& message : MessagesOf(year)) messages.push_back(std::move(message));
  const std::optional<CivilClock> clock = ClockOf(line, messages);
  if (!messages.empty()) return Refusal{std::move(messages)};
  return YearSetting{*year, *clock, place, height};
}

// What the place sees of the eclipse.
Status<> SeeFromPlace(const precise::GroundPlace& place, double heightMetres, EclipseEntry& entry) {
  if (const auto* lunar = std::get_if<precise::LunarEclipse>(&entry.eclipse)) {
    const Result<precise::LunarEclipseSight> sight = precise::SeeLunarEclipse(place, *lunar);
    if (!sight) return sight.error();
    entry.sight = *sight;
  } else {
    const Result<precise::SolarEclipseSight> sight = precise::SeeSolarEclipse(
        place, std::get<precise::SolarEclipse>(entry.eclipse), heightMetres);
    if (!sight) return sight.error();
    entry.solarSight = *sight;
  }
  return Done{};
}

}  // namespace

int RunEclipses(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const Result<YearSetting, Refusal> setting = ReadYearSetting(line);
  if (!setting) return Refuse(setting.error().messages, err);
  const CivilClock& clock = setting->clock;
  const Result<std::vector<precise::Eclipse>> eclipses =
      EclipsesWrittenIn(WrittenSpan(YearSpan(setting->year), clock, RoundingOf(line)));
  if (!eclipses) return Refuse({eclipses.error().message}, err);

  std::vector<EclipseEntry> entries;
  for (const precise::Eclipse& eclipse : *eclipses) {
    EclipseEntry entry{eclipse, std::nullopt, std::nullopt};
    if (setting->place) {
      const Status<> seen = SeeFromPlace(*setting->place, setting->heightMetres.value_or(0), entry);
      if (!seen) return Refuse({seen.error().message}, err);
    }
    entries.push_back(entry);
  }
  if (line.csv) {
    WriteEclipseCsv(out, entries, clock, setting->place.has_value());
  } else {
    const std::optional<EclipsePlace> place =
        setting->place
            ? std::optional<EclipsePlace>(EclipsePlace{*setting->place, setting->heightMetres})
            : std::nullopt;
    WriteEclipseBlocks(out, entries, clock, place);
  }
  return kExitSuccess;
}

int RunApsides(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const Result<YearSetting, Refusal> setting = ReadYearSetting(line);
  if (!setting) return Refuse(setting.error().messages, err);
  const CivilClock& clock = setting->clock;
  const Result<std::vector<precise::Apsis>> apsides =
      ApsidesWrittenIn(WrittenSpan(YearSpan(setting->year), clock, RoundingOf(line)));
  if (!apsides) return Refuse({apsides.error().message}, err);
  if (line.csv) {
    WriteApsisCsv(out, *apsides, clock);
  } else {
    WriteApsisLines(out, *apsides, clock);
  }
  return kExitSuccess;
}

}  // namespace quelin
