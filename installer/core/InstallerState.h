// The installer settings and run state that live as long as the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "InstallIni.h"

namespace installer {

struct TInstallerState {
  std::string SourceDir;  // ends in '/'
  std::string OwnProgramName;
  // The running installer's own program, copied beside the records so that
  // removing needs no floppy; empty: no copy.
  std::string InstallerProgram;
  std::int64_t SourceDiskSize = -1;
  std::int64_t SourceDiskFree = -1;  // grows by the installer files' sizes in every pass
  // Where the run records what it installed (RecordsDirectory()); empty: nowhere.
  std::string RecordsDir;
  std::string WinDir;
  std::string SysDir;
  std::string GroupFile;
  std::vector<TProgramItem> ProgramItems;
  std::vector<TWinItem> WinItems;
  std::vector<std::string> WinDirFiles;
  std::vector<std::string> SysDirFiles;
  std::uint16_t FloppyCount = 1;
  bool Canceled = false;
  std::uint32_t CurrentFloppy = 1;  // wide enough that the floppy loop always ends
  bool ItemsCreated = false;

  std::int64_t UsedBytes() const { return SourceDiskSize - SourceDiskFree; }
};

}  // namespace installer
