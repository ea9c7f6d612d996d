// The texts of the failures that end an installation run in the error box.
#pragma once

#include <string>

#include "FloppyFile.h"
#include "Result.h"

namespace installer {

// The standard text of a failed open or create, from the system's error code.
std::string OpenErrorText(int errnoValue);

inline constexpr const char* kCopyFailedText = "Error while copying files !!";

// A floppy file that could not be opened (or was no longer a regular file):
// the error box's text and the line naming the file.
quelin::Error FloppyFileOpenError(const std::string& path, const lz::FloppyFileError& error);

}  // namespace installer
