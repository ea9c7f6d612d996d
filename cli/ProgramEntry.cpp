#include "ProgramEntry.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

namespace quelin {

int RunMain(int argc, char** argv, FormRunner run) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const Result<CommandLine> line = ParseCommandLine(arguments);
  if (!line) {
    std::cerr << line.error().message << '\n';
    return kExitUsage;
  }
  const int status = run(*line, std::cout, std::cerr);
  // Nothing is reported done that did not reach the output (a full disk).
  errno = 0;
  if (status == kExitSuccess && !std::cout.flush()) {
    if (errno == EPIPE) return kExitClosedPipe;
    std::cerr << "quelin: cannot write the output: "
              << (errno ? std::strerror(errno) : "the output refused it") << '\n';
    return kExitRefused;
  }
  return status;
}

}  // namespace quelin
