#include "ProgramEntry.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string_view>
#include <vector>

#include "DescriptorOutput.h"

namespace quelin {

int RunMain(int argc, char** argv, FormRunner run) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const Result<CommandLine> line = ParseCommandLine(arguments);
  if (!line) {
    std::cerr << line.error().message << '\n';
    return kExitUsage;
  }
  DescriptorOutput output(STDOUT_FILENO);
  std::ostream out(&output);
  const int status = run(*line, out, std::cerr);
  // Nothing is reported done that did not reach the output (a full disk).
  out.flush();
  if (status != kExitSuccess || !output.Failure()) return status;
  if (output.Failure() == EPIPE) return kExitClosedPipe;
  std::cerr << "quelin: cannot write the output: " << std::strerror(output.Failure()) << '\n';
  return kExitRefused;
}

}  // namespace quelin
