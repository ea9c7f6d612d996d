// Carrying out one quelin command.
#pragma once

#include <ostream>

#include "CommandLine.h"
#include "ProgramEntry.h"

namespace quelin {

// Writes results to out and refusals to err; returns the exit status.
int RunCommand(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace quelin
