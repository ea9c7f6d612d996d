// Errors that end an installation run; their text is shown in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace installer {

class InstallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The standard text of a failed open or create, from the system's error code.
std::string OpenErrorText(int errnoValue);

inline constexpr const char* kCopyFailedText = "Error while copying files !!";

}  // namespace installer
