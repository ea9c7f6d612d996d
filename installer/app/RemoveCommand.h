// `install --remove DIRECTORY`: takes a recorded installation back out, on the
// terminal and without a window or a floppy.
#pragma once

#include <optional>

namespace install {

// The exit code of the removal when the arguments ask for one; nullopt for
// every other command line (the installer's window then starts).
std::optional<int> RunRemoveCommandWhenAsked(int argc, char** argv);

}  // namespace install
