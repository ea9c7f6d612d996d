// What every calendar form reads besides its own fields: the clock of UT or
// of --tz, the rounding its times are written at, and how a refusal is
// written.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CivilClock.h"
#include "CommandLine.h"

namespace quelin {

// UT, or the zone of --tz; an unknown zone's message joins the others.
std::optional<CivilClock> ClockOf(const CommandLine& line, std::vector<std::string>& messages);

// To the second with --csv, else to the minute: what decides, with the
// clock, which span an event is written in.
Rounding RoundingOf(const CommandLine& line);

// Each message on its own line; the exit status of a refusal.
int Refuse(const std::vector<std::string>& messages, std::ostream& err);

}  // namespace quelin
