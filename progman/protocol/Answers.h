// What ProgMan answers to each command text: one line, "OK", or "ERROR" and a reason.
#pragma once

#include <string>
#include <string_view>

namespace progman::protocol {

inline constexpr std::string_view kOkAnswer = "OK";

// "ERROR <reason>", on one line whatever the reason says.
std::string ErrorAnswer(std::string_view reason);

// An answer line as the client reads it (without its line end).
struct Answer {
  bool ok = false;
  std::string reason;  // the service's reason, or what was wrong with the line
  bool operator==(const Answer&) const = default;
};
Answer ReadAnswer(std::string_view line);

}  // namespace progman::protocol
