// Running the programs beside quelin (the form table names them) in its own place.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "CommandTable.h"

namespace quelin {

// Where a helper lives: beside the running program (the build tree, a
// floppy installation), else in the package's ../libexec/quelin.
std::string FindHelperProgram(std::string_view name, std::string_view runningProgram);

// Replaces this process by the helper with the same arguments, so that its
// output, exit status and signals are the command's own. Returns only when
// the helper cannot be started, after saying why on err.
int RunHelperProgram(std::string_view name, std::span<const std::string_view> arguments,
                     std::ostream& err);

}  // namespace quelin
