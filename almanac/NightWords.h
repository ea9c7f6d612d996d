// The words of a night's setting, for the forms that write nights (the text
// and the iCalendar file; the calendar's pages have theirs in the reader's
// language): what counts as dark, the horizon the Moon rises over, and how
// long the dark lasts.
#pragma once

#include <string>

#include "SunEvents.h"

namespace quelin {

// The levels that may count as dark, in the order a person is offered them.
inline constexpr ephemeris::precise::SunLevel kDarknessLevels[] = {
    ephemeris::precise::SunLevel::AstronomicalTwilight,
    ephemeris::precise::SunLevel::NauticalTwilight,
};

// "astronomical" or "nautical": the word for the darkness level.
const char* DarknessWord(ephemeris::precise::SunLevel darkness);

// "18°" or "12°": how far under the horizon the Sun stands when it is dark.
std::string DepthWords(ephemeris::precise::SunLevel darkness);

// "the horizon", or "a horizon 3° up" (or down) where hills raise it.
std::string HorizonWords(double horizonDegrees);

// "9 h 23 min", "45 min": a night's dark hours.
std::string LengthWords(long long minutes);

}  // namespace quelin
