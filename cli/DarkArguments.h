// The arguments of --dark: LAT LON YEAR MONTH [DAY], the horizon the Moon
// rises and sets over (--horizon DEG) and what counts as dark (--twilight
// astronomical | nautical), read and checked as every calendar form's: a
// refusal holds every message, in the order of the arguments.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CivilNights.h"
#include "EventArguments.h"

namespace quelin {

struct DarkArguments {
  NightSetting setting;
  CalendarDay date;  // day 1 when only a month was given
  bool wholeMonth = false;
};

Result<DarkArguments, Refusal> ReadDarkArguments(std::span<const std::string_view> fields,
                                                 std::optional<std::string_view> horizon,
                                                 std::optional<std::string_view> twilight);

// --horizon DEG and --twilight astronomical | nautical into a setting, their
// messages added to the others; for every form that draws or writes nights.
void ReadNightChoices(std::optional<std::string_view> horizon,
                      std::optional<std::string_view> twilight, NightSetting& setting,
                      std::vector<std::string>& messages);

}  // namespace quelin
