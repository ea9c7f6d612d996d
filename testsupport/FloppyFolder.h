// A floppy as a folder for tests: files put on it with their modes, and
// emptied for the next disk.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CompressedText.h"
#include "TempDir.h"

namespace installer {

inline constexpr std::int64_t kTypicalInstallerFileBytes = 100 + 50;  // INSTALL.EXE and install
// The typical floppy's program: a script, shown 0644 as a copy off FAT shows it.
inline const std::string kTypicalProgramText = "#!/bin/sh\necho calculator program\n";

class FloppyFolder : public quelin::testing::TempDir {
 public:
  void Put(const std::string& name, const std::string& bytes, mode_t mode = 0644) const {
    const std::filesystem::path file = path() / name;
    quelin::testing::WriteText(file, bytes);
    ::chmod(file.c_str(), mode);
  }
  // Empties the folder for the next disk (its settings file stays).
  void Swap() const {
    for (const auto& entry : std::filesystem::directory_iterator(path())) {
      if (entry.path().filename() != "INSTALL.INI") std::filesystem::remove_all(entry.path());
    }
  }
  // Every kind of file the search must tell apart: compressed ones with their
  // modes, a plain one, a hidden one, the installer's own files (of
  // kTypicalInstallerFileBytes) and a folder.
  void PutTypicalFiles() const {
    Put("QUELIN_", CompressedText(kTypicalProgramText, '4'), 0644);
    Put("README.TX_", CompressedText("read me, read me, read me", 'T'), 0444);
    Put("NOTES", "plain notes");
    Put(".hidden", "h");
    Put("INSTALL.EXE", std::string(100, 'e'));
    Put("install", std::string(50, 'i'));
    std::filesystem::create_directory(path() / "SUBDIR");
    quelin::testing::WriteText(path() / "SUBDIR" / "DEEP", "d");
  }
};

// The names in a folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

inline mode_t PermissionsOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  constexpr mode_t kPermissionBits = 0777;
  return info.st_mode & kPermissionBits;
}

}  // namespace installer
