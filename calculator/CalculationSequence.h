// What the calculate command and the auto-time tick share once the fields are
// read: the calendar checks, each shown in its own box, then the computation.
#pragma once

#include <optional>

#include "LunarPosition.h"
#include "MessageBoxes.h"

// Shows the failed checks in order. A box answered with OK ends the sequence
// (nullopt); a box closed without OK goes on as though the check had passed.
// ComputeLunarPosition's OutsideComputableRange propagates to the caller.
std::optional<ephemeris::TLunarResult> CheckAndCompute(const ephemeris::TCalendarInput& input,
                                                       platform::MessageBoxes& boxes);
