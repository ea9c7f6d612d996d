// A window program started where no display server can be reached would be
// ended by Qt with advice to reinstall it. This check runs before the
// application object exists and says instead what is missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The variables that decide whether Qt can reach a display; nullopt when unset.
struct DisplayVariables {
  std::optional<std::string> display;         // DISPLAY
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
  std::optional<std::string> qtPlatform;      // QT_QPA_PLATFORM
};

DisplayVariables DisplayVariablesOfThisProcess();

// Nothing when the window can be opened as far as the variables tell, else
// the sentence for the user, naming the program and the variable that is unset.
std::optional<std::string> MissingDisplayMessage(std::string_view program,
                                                 const DisplayVariables& variables);

// Writes the message on stderr and returns true when the program cannot open
// its window; the caller then ends with kNoDisplayExitCode.
bool ReportMissingDisplay(std::string_view program);

inline constexpr int kNoDisplayExitCode = 1;

}  // namespace platform
