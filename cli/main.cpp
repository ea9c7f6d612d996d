// quelin: the lunar ephemeris of the QUELIN4 calculator on the command line.
#include <iostream>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "RunCommand.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto line = quelin::ParseCommandLine(arguments);
  if (!line) {
    std::cerr << line.error().message << '\n';
    return quelin::kExitUsage;
  }
  return quelin::RunCommand(*line, std::cout, std::cerr);
}
