// The entry of the programs beside quelin that draw with Qt (quelin-calendar,
// quelin-map): Qt on its offscreen platform, never a window, whatever the
// desktop, then quelin's own entry (ProgramEntry.h).
#pragma once

#include "ProgramEntry.h"

namespace quelin {

int RunOffscreen(int argc, char** argv, FormRunner run);

}  // namespace quelin
