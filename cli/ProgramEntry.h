// The entry every program of the command shares (quelin and the helpers
// beside it): the arguments read as quelin's, a form run, the exit status.
#pragma once

#include <ostream>

#include "CommandLine.h"

namespace quelin {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefused = 1;  // a failed check, an overflow, an uncomputable date
inline constexpr int kExitUsage = 2;
// A reader that closed the pipe, as a shell reports a process that SIGPIPE
// ended (128 + 13): for when SIGPIPE was ignored and a write said EPIPE.
inline constexpr int kExitClosedPipe = 141;
// Stopped by SIGINT (Ctrl+C) at a point of its own choosing, as a shell
// reports a process that SIGINT ended (128 + 2).
inline constexpr int kExitInterrupted = 130;

// Writes results to out and refusals to err; returns the exit status.
using FormRunner = int (*)(const CommandLine& line, std::ostream& out, std::ostream& err);

// A program's entry: its arguments read as quelin's, the usage text and
// status 2 when they fit no form, else what run returns; a success only
// once its output has reached standard output.
int RunMain(int argc, char** argv, FormRunner run);

}  // namespace quelin
