// What one installation put in place, kept so that `install --remove` can take
// it back out without a floppy: one readable file per target directory under
// $XDG_DATA_HOME/quelin-install/, with a copy of the installer beside it.
//
//   # What install put in place; "install --remove DIRECTORY" takes it out again.
//   directory /home/me/.local/opt/quelin/
//   set quelin-1.0.0-3f9a1c2b7d4e
//   group Quelin
//   item Lunar calculator
//   file 3a7bd3e2360a3d29eea436fcfb7e44c735d117c42d1c1835420b6b9942dd4f1b
//   /home/me/.local/opt/quelin/QUELIN4
//
// A backslash, a line feed or a carriage return inside a value is written
// "\\", "\n" or "\r".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Result.h"
#include "Sha256.h"

namespace installer {

inline constexpr std::string_view kRecordsFolderName = "quelin-install";
inline constexpr std::string_view kRecordSuffix = ".record";
// The installer's copy beside the records, which `--remove` runs from.
inline constexpr std::string_view kInstallerCopyName = "install";

struct RecordedFile {
  std::string path;  // absolute
  Sha256Digest digest{};
  bool operator==(const RecordedFile&) const = default;
};

struct InstallRecord {
  std::string directory;  // absolute, with its trailing '/'
  std::string set{};      // the floppy set's name, when its disks carry ids
  std::string group{};    // the program group made for it
  std::vector<std::string> items{};
  std::vector<RecordedFile> files{};

  // Replaces the entry of the same path, if any.
  void RecordFile(const std::string& path, const Sha256Digest& digest);
  bool HasFile(std::string_view path) const;
  bool operator==(const InstallRecord&) const = default;
};

std::string FormatRecord(const InstallRecord& record);
// An error naming the line for anything that is not a record line.
quelin::Result<InstallRecord> ParseRecord(std::string_view text);

// The record file of `directory` (absolute, with its '/') in `recordsDir`.
std::string RecordPath(const std::string& recordsDir, const std::string& directory);

// The record at `path`; nullopt when there is none.
quelin::Result<std::optional<InstallRecord>> LoadRecord(const std::string& path);
// Written whole under a temporary name and renamed, so a record is never half
// there; `recordsDir` is made (0700) when missing.
quelin::Status<> SaveRecord(const std::string& recordsDir, const InstallRecord& record);
// Every readable record in `recordsDir`.
std::vector<InstallRecord> LoadAllRecords(const std::string& recordsDir);

}  // namespace installer
