#include "Answers.h"

#include <algorithm>

namespace progman::protocol {

namespace {

constexpr std::string_view kError = "ERROR";
constexpr std::string_view kErrorWithReason = "ERROR ";

}  // namespace

std::string ErrorAnswer(std::string_view reason) {
  std::string line(kErrorWithReason);
  line.append(reason);
  std::ranges::replace(line, '\n', ' ');
  std::ranges::replace(line, '\r', ' ');
  return line;
}

Answer ReadAnswer(std::string_view line) {
  if (line == kOkAnswer) return {true, {}};
  if (line == kError) return {false, {}};
  if (line.starts_with(kErrorWithReason))
    return {false, std::string(line.substr(kErrorWithReason.size()))};
  return {false, "unexpected answer: " + std::string(line)};
}

}  // namespace progman::protocol
