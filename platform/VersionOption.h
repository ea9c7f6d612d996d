// The one option the window programs take: --version prints the package
// version and ends the program before a window or a display is needed.
#pragma once

#include <cstdio>
#include <string_view>

namespace platform {

// True, after printing "PROGRAM VERSION", when the only argument is --version.
inline bool PrintVersionWhenAsked(int argc, char** argv, const char* program) {
  if (argc != 2 || std::string_view(argv[1]) != "--version") return false;
  std::printf("%s %s\n", program, QUELIN_VERSION);
  return true;
}

}  // namespace platform
