// The classic and the precise figures of one moment side by side, for a person.
#pragma once

#include <ostream>

#include "LunarPosition.h"

namespace quelin {

// One line per figure: caption, classic (as the window shows it), precise,
// and classic minus precise; ra also in minutes of time, dec in minutes of
// arc, and a last line with the distance between the two places on the sky.
void WriteComparison(std::ostream& out, const ephemeris::TLunarResult& classic,
                     const ephemeris::TLunarResult& precise);

}  // namespace quelin
