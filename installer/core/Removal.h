// Taking an installation back out, as `install --remove DIRECTORY` does it: by
// its record, without a floppy.
#pragma once

#include <string>
#include <vector>

#include "InstallRun.h"
#include "RemovalMenu.h"
#include "Result.h"

namespace installer {

struct RemovalReport {
  std::string directory;
  MenuRemoval menu{};                  // what was done to the menu, and why not more
  std::vector<std::string> removed{};  // files deleted
  std::vector<std::string> changed{};  // kept: not as they were installed
  std::vector<std::string> shared{};   // kept: another installation needs them too
  std::vector<std::string> moved{};    // kept: another folder stands where they were put
  bool directoryRemoved = false;
};

// The folders outside the installation's directory that a run may have written into: the
// Windows and System directories as this installer knows them (absolute, with a '/').
struct OtherFolders {
  std::string windows;
  std::string system;
};
// As the environment gives them (WindowsDirectory(), SystemDirectory()).
OtherFolders OtherFoldersOfThisSystem();

// Reads the record as input from outside: refused whole, naming the line, when it is filed
// under another directory, when a folder it names is neither its directory, a folder
// beneath it nor one of `otherFolders`, when a folder it made is not one of those or above
// them, or when a file does not lie directly in one of its folders. Then changes the menu
// as PlanMenuRemoval says (nothing is asked of ProgMan when nothing is to change, and
// nothing is deleted when ProgMan cannot do it), deletes exactly the recorded files that
// are as they were installed, keeps (and names) the changed ones and those another
// recorded installation needs too (ProgMan in the system directory), removes the
// temporaries killed runs left, removes the folders the runs made when they are then
// empty, and forgets the record; the installer's copy beside the records goes with the
// last record. Files are deleted only in the very folders that were installed into,
// through descriptors of them: nothing is removed when a link or another directory stands
// at the directory's path; the files of a replaced Windows or System directory are kept.
// The error says why, and the removal can be run again.
quelin::Result<RemovalReport> RemoveInstallation(const std::string& recordsDir,
                                                 const std::string& directory,
                                                 GroupConversation& conversation,
                                                 const OtherFolders& otherFolders);

// What a person reads on the terminal afterwards.
std::string FormatRemovalReport(const RemovalReport& report);

}  // namespace installer
