// Carrying out --dark: the nights of a month or of one day at a place,
// with their dark hours and those the Moon leaves dark.
#pragma once

#include <ostream>

#include "CommandLine.h"

namespace quelin {

// Results to out, refusals to err, one message a line; the exit status.
int RunDark(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace quelin
