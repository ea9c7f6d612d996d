#include "EclipsePathSetting.h"

#include <cmath>
#include <vector>

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

// Solar eclipses come every 5 or 6 months; the nearest to a day without
// one is within this many days.
constexpr double kNearestWithinDays = 200;

struct Ending {
  std::string_view text;
  PathFileKind kind;
};
constexpr Ending kEndings[] = {{".geojson", PathFileKind::GeoJson},
                               {".json", PathFileKind::GeoJson},
                               {".kml", PathFileKind::Kml},
                               {".svg", PathFileKind::Svg},
                               {".png", PathFileKind::Png}};

std::optional<PathFileKind> KindOfFile(std::string_view path) {
  for (const Ending& ending : kEndings) {
    if (path.size() > ending.text.size() && path.ends_with(ending.text)) return ending.kind;
  }
  return std::nullopt;
}

std::string DateText(const precise::Instant& instant) {
  constexpr std::size_t kDateLength = 10;
  return CivilClock::Universal().Iso(instant).substr(0, kDateLength);
}

constexpr const char* kKindWords[] = {"partial", "annular", "total", "hybrid"};

}  // namespace

Result<EclipsePathSetting, Refusal> ReadEclipsePathSetting(const CommandLine& line) {
  std::vector<std::string> messages;
  EclipsePathSetting setting;
  const std::string_view date = line.fields[0];
  if (const std::optional<IsoDateTexts> fields = SplitIsoDate(date)) {
    const Result<CalendarDay, Refusal> day =
        ReadCalendarDay(fields->year, fields->month, fields->day);
    for (const std::string& message : MessagesOf(day)) {
      messages.push_back(message + " in the date " + Quoted(date));
    }
    if (day) setting.date = *day;
  } else {
    messages.push_back("the date must be YYYY-MM-DD, not " + Quoted(date));
  }
  if (line.at) {
    const Result<precise::GroundPlace, Refusal> place =
        ReadGroundPlace(line.at->latitude, line.at->longitude);
    for (std::string& message : MessagesOf(place)) messages.push_back(std::move(message));
    if (place) setting.place = *place;
  }
  if (line.height) {
    const Result<double, Refusal> height = ReadHeight(*line.height);
    for (std::string& message : MessagesOf(height)) messages.push_back(std::move(message));
    if (height) setting.heightMetres = *height;
  }
  if (line.output) {
    const std::optional<PathFileKind> kind = KindOfFile(*line.output);
    if (kind) {
      setting.kind = *kind;
      setting.output = std::string(*line.output);
    } else {
      messages.push_back("the path's file must end in .geojson, .json, .kml, .svg or .png, not " +
                         Quoted(*line.output));
    }
  }
  if (!messages.empty()) return Refusal{std::move(messages)};
  return setting;
}

bool DrawsMap(const CommandLine& line) {
  if (line.request != Request::EclipsePath || !line.output) return false;
  const std::optional<PathFileKind> kind = KindOfFile(*line.output);
  return kind == PathFileKind::Svg || kind == PathFileKind::Png;
}

Result<TracedEclipse, Refusal> TraceEclipseOfDay(const EclipsePathSetting& setting) {
  const CivilClock ut = CivilClock::Universal();
  const CalendarDay& d = setting.date;
  const Result<precise::Instant> start = ut.StartOfDay(d.year, d.month, d.day);
  const CalendarDay next = NextDay(d);
  const Result<precise::Instant> end = ut.StartOfDay(next.year, next.month, next.day);
  if (!start || !end) return Refusal{{(start ? end.error() : start.error()).message}};
  const std::string day = DateText(*start);

  const Result<std::vector<precise::Eclipse>> around = precise::FindEclipses(
      start->PlusDays(-kNearestWithinDays), end->PlusDays(kNearestWithinDays));
  if (!around) return Refusal{{around.error().message}};
  const precise::SolarEclipse* found = nullptr;
  const precise::SolarEclipse* nearest = nullptr;
  for (const precise::Eclipse& e : *around) {
    const auto* solar = std::get_if<precise::SolarEclipse>(&e);
    if (!solar) continue;
    if (*start <= solar->greatest && solar->greatest < *end) found = solar;
    const auto away = [&](const precise::SolarEclipse* s) {
      return std::fabs(precise::DaysBetween(*start, s->greatest));
    };
    if (!nearest || away(solar) < away(nearest)) nearest = solar;
  }
  if (!found) {
    std::string message = "no eclipse of the Sun is greatest on " + day + " (UT)";
    if (nearest) {
      message += "; the nearest is the " +
                 std::string(kKindWords[static_cast<std::size_t>(nearest->kind)]) + " one of " +
                 DateText(nearest->greatest);
    }
    return Refusal{{message}};
  }
  if (found->kind == precise::SolarEclipseKind::Partial) {
    return Refusal{{"the eclipse of the Sun of " + day +
                    " is partial: it has no path of totality or annularity"}};
  }
  Result<precise::SolarEclipsePath> path = precise::TraceSolarEclipsePath(*found);
  if (!path) return Refusal{{path.error().message}};
  TracedEclipse traced{*found, std::move(path).value(), std::nullopt};
  if (setting.place) {
    const Result<precise::SolarEclipseSight> sight =
        precise::SeeSolarEclipse(*setting.place, *found, setting.heightMetres.value_or(0));
    if (!sight) return Refusal{{sight.error().message}};
    traced.place = PlaceSeen{*setting.place, setting.heightMetres, *sight};
  }
  return traced;
}

}  // namespace quelin
