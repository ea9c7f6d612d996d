// Running the installer from a private copy, so that no floppy of a set is
// kept busy: at every floppy question the medium can be unmounted and swapped,
// because no program of ours runs from it, holds a file of it open or has its
// working directory there.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Result.h"
#include "RunSteps.h"

namespace installer {

// Set for the copy: the installer's own path on the first floppy.
inline constexpr const char* kFloppyProgramVariable = "QUELIN_INSTALL_FLOPPY_PROGRAM";
// Folders of copies, in the private runtime directory; they carry their
// owner's process id, which stays the same across the exec into the copy.
inline constexpr std::string_view kPrivateCopyPrefix = "quelin-install-";

// Removes what killed installers left in `runtimeDir`: their private copies and the files
// their links gave a starting ProgMan's error output.
void RemoveLeftoversInRuntimeDirectory(const std::string& runtimeDir);

// Makes a new folder in `runtimeDir` and copies `program` into it, and each of
// `companions` that is a regular file (others are left out), keeping their
// file names, executable by this user only. Removes leftovers of killed runs
// first. Gives the folder, or the reason it could not be made (and nothing of
// it is left). `steps` is told of the folder made and of the program in it.
quelin::Result<std::string> MakePrivateCopy(const std::string& runtimeDir,
                                            const std::string& program,
                                            const std::vector<std::string>& companions,
                                            const StepWatch& steps = {});

// In a process started from a private copy: the floppy program path it was
// given, when `ownProgram` really lies in a copy folder of this process
// (`self`) directly in `runtimeDir`. Nullopt otherwise, so a stray variable
// never makes a program treat its own folder as a copy to remove.
std::optional<std::string> FloppyProgramOfCopy(const char* floppyProgram,
                                               const std::string& ownProgram,
                                               const std::string& runtimeDir, pid_t self);

// Moves the working directory to `home` (or "/" when that fails) when it lies
// within `floppyDir`, or on the floppy's file system while `home` does not, so
// the medium is not kept busy; a working directory elsewhere stays.
void LeaveFloppy(const std::string& floppyDir, const std::string& home);

// Removes a private copy folder and what it holds.
void RemovePrivateCopy(const std::string& folder);

}  // namespace installer
