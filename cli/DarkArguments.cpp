#include "DarkArguments.h"

#include <string>
#include <vector>

#include "NightWords.h"

namespace quelin {

namespace precise = ephemeris::precise;

namespace {

constexpr std::size_t kDayField = 4;  // LAT LON YEAR MONTH, then DAY
constexpr const char* kHorizonMessage =
    "the horizon must be a number from -2 to 45 (degrees of altitude: hills raise it, a sea seen "
    "from a height lowers it)";

double ReadHorizon(std::string_view text, std::vector<std::string>& messages) {
  const std::optional<double> degrees = ReadPlainNumber(text);
  if (degrees && *degrees >= precise::kLowestHorizonDegrees &&
      *degrees <= precise::kHighestHorizonDegrees) {
    return *degrees;
  }
  messages.push_back(std::string(kHorizonMessage) + ", not " + Quoted(text));
  return 0;
}

precise::SunLevel ReadDarkness(std::string_view text, std::vector<std::string>& messages) {
  for (const precise::SunLevel level : kDarknessLevels) {
    if (text == DarknessWord(level)) return level;
  }
  messages.push_back("the twilight must be astronomical or nautical, not " + Quoted(text));
  return precise::SunLevel::AstronomicalTwilight;
}

}  // namespace

Result<DarkArguments, Refusal> ReadDarkArguments(std::span<const std::string_view> fields,
                                                 std::optional<std::string_view> horizon,
                                                 std::optional<std::string_view> twilight) {
  const Result<RiseSetArguments, Refusal> placeAndDay = ReadRiseSetArguments(fields);
  std::vector<std::string> messages = MessagesOf(placeAndDay);
  DarkArguments arguments;
  ReadNightChoices(horizon, twilight, arguments.setting, messages);
  if (!messages.empty()) return Refusal{std::move(messages)};
  arguments.setting.place = placeAndDay->place;
  arguments.date = placeAndDay->date;
  arguments.wholeMonth = fields.size() <= kDayField;
  return arguments;
}

void ReadNightChoices(std::optional<std::string_view> horizon,
                      std::optional<std::string_view> twilight, NightSetting& setting,
                      std::vector<std::string>& messages) {
  if (horizon) setting.moonHorizonDegrees = ReadHorizon(*horizon, messages);
  if (twilight) setting.darkness = ReadDarkness(*twilight, messages);
}

}  // namespace quelin
