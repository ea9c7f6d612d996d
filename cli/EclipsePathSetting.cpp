#include "EclipsePathSetting.h"

#include <vector>

#include "OutputName.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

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
    if (path.size() > ending.text.size() && HasExtension(path, ending.text)) return ending.kind;
  }
  return std::nullopt;
}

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

}  // namespace quelin
