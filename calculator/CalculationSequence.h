// What the calculate command and the auto-time tick share once the fields are
// read: the calendar checks, each shown in its own box, then the computation.
#pragma once

#include <optional>

#include "LunarPosition.h"
#include "MessageBoxes.h"
#include "Result.h"

namespace quelin4 {

// Shows the failed checks in order. A box answered with OK ends the sequence
// quietly (no result, no error); a box closed without OK goes on as though
// the check had passed. The error is the computation's, for the caller's
// error box.
quelin::Result<std::optional<ephemeris::TLunarResult>> CheckAndCompute(
    const ephemeris::TCalendarInput& input, platform::MessageBoxes& boxes);

}  // namespace quelin4
