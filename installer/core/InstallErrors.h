// The texts of the failures that end an installation run in the error box.
#pragma once

#include <string>
#include <string_view>

#include "FloppyFile.h"
#include "Result.h"

namespace installer {

// The standard text of a failed open or create, from the system's error code.
std::string OpenErrorText(int errnoValue);

inline constexpr const char* kCopyFailedText = "Error while copying files !!";

// The line under a failure's text: what failed and the system's reason
// ("/home/me/quelin/QUELIN4: No space left on device").
std::string SystemReason(const std::string& what, int errnoValue);

// A box's text with the reason, when there is one, on a line of its own below it.
std::string WithReason(std::string_view text, std::string_view reason);

// A floppy file that could not be opened (or was no longer a regular file):
// the error box's text and the line naming the file.
quelin::Error FloppyFileOpenError(const std::string& path, const lz::FloppyFileError& error);

}  // namespace installer
