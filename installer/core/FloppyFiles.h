// The files of one floppy that an installation pass looks at, and the choice
// of their destination.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace installer {

struct FoundFile {
  std::string name;   // as on the floppy
  std::int64_t size;  // bytes
  mode_t permissions;
  std::int64_t modified = 0;  // ns since the epoch: tells one disk's file from another's
};

// What else stands directly in `sourceDir` under a name that is not hidden:
// directories, links and special files, with what each is (S_IFMT bits).
struct OtherEntry {
  std::string name;
  mode_t type;
  bool operator==(const OtherEntry&) const = default;
};

// What stands directly in a floppy's folder under a name that is not hidden
// (names starting with '.' are left out), read in one pass, each list in name
// order: the regular files, and everything else.
struct FloppyEntries {
  std::vector<FoundFile> files;
  std::vector<OtherEntry> others;
};
// Both lists empty when the directory cannot be read.
FloppyEntries SearchFloppy(const std::filesystem::path& sourceDir);

// The installer's own files, which are never copied (nor are the set's own
// files, FloppySet.h): INSTALL.EXE, INSTALL.INI and the running installer's own
// name, told without regard to letter case as a FAT floppy tells them, but an
// exact name wins where another of the floppy's files (`floppyFiles`) has it.
bool IsInstallerFile(const std::string& name, const std::string& ownProgramName,
                     const std::vector<FoundFile>& floppyFiles);

// The name under which `name` is in `sourceDir` as a FAT file system finds it: the exact
// name when it is there, else one that differs in letter case alone; `name` when none is.
std::string NameOnFloppy(const std::filesystem::path& sourceDir, const std::string& name);

// WinDir for a name in WinDirFiles, else SysDir for one in SysDirFiles, else
// the target directory; names compared without regard to ASCII case.
std::string DestinationDirectory(const std::string& floppyName,
                                 const std::vector<std::string>& winDirFiles,
                                 const std::vector<std::string>& sysDirFiles,
                                 const std::string& winDir, const std::string& sysDir,
                                 const std::string& targetDir);

// The progress bar step for `written` bytes of a floppy of `usedBytes`.
int ProgressIncrement(std::int64_t written, std::int64_t usedBytes);

}  // namespace installer
