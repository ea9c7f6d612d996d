// The one rule that names a calendar event (its UID), whatever file, month or
// zone it is written in, so that a calendar that imports the event again, or
// from another file, updates it instead of holding it twice.
#pragma once

#include <cctz/civil_time.h>

#include <optional>
#include <string>
#include <string_view>

#include "GroundPlace.h"

namespace quelin {

// The kind ("full-moon", "moonset"), the UT minute the text forms write the
// event at, and for an event seen from a place its latitude and longitude to
// two decimals: "full-moon-2025-01-13T2227Z@quelin",
// "moonset-2025-06-30T2309Z-78.22N15.65E@quelin". Two events share a UID
// only when they are of one kind, at one minute and (to about 1 km) at one
// place: the same event.
std::string EventUid(std::string_view kind, const cctz::civil_minute& utMinute,
                     const std::optional<ephemeris::precise::GroundPlace>& place = std::nullopt);

}  // namespace quelin
