// Where the installer runs from. Started from the first floppy, it copies
// itself into a private folder and goes on from there, so that every floppy of
// the set can be unmounted and swapped; ProgMan follows it into the folder
// while the window is up (CompanionCopy.h), so a slow medium delays the window
// by the installer's own file only.
#pragma once

#include <optional>
#include <string>

#include "CompanionCopy.h"
#include "PrivateRuntimeDir.h"
#include "RunSteps.h"

namespace install {

struct InstallerStart {
  std::string floppyProgram;  // the installer on the first floppy: SourceDir and its own name
  std::string programDir;     // where ProgMan is looked up: the private copy, else the floppy
  std::string privateCopy;    // the private folder to remove at exit; empty when run in place
  std::string FloppyDir() const;
};

// In the process started from the floppy this does not return when the copy
// can be started (the same process goes on as the copy); otherwise it goes on
// from the floppy. In the copy it returns where it came from.
// `steps` is told of each moment of the copy (RunSteps.h).
InstallerStart StartInstaller(const quelin::Result<std::string>& runtimeDir, char** argv,
                              const installer::StepWatch& steps = {});

// ProgMan copied off the floppy into the private copy, started now (before the
// GUI: it forks); nullopt when the installer runs from the floppy itself.
std::optional<installer::CompanionCopy> StartCompanionCopy(const InstallerStart& start);

// Removes the private copy when the program ends.
class PrivateCopyRemoval {
 public:
  explicit PrivateCopyRemoval(std::string folder) : folder_(std::move(folder)) {}
  PrivateCopyRemoval(const PrivateCopyRemoval&) = delete;
  PrivateCopyRemoval& operator=(const PrivateCopyRemoval&) = delete;
  ~PrivateCopyRemoval();

 private:
  std::string folder_;
};

}  // namespace install
