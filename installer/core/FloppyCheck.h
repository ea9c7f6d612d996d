// Telling whether the floppy in the drive is the one the run asked for, before
// any of it is copied: one that cannot be read or holds nothing, one that is
// still the floppy before, and, for a set whose disks carry ids, a disk of
// another number or of another set is not taken.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FloppyFiles.h"
#include "FloppySet.h"

namespace installer {

struct FloppyListing {
  std::vector<FoundFile> files;
  std::optional<DiskId> id;          // from its DISK<n>.ID, when it carries a readable one
  std::vector<OtherEntry> others{};  // what is not a regular file
};

// The first of the set's own files (its ids, its checksum list) on the floppy
// that is not a regular file, said as what it is; nullopt when there is none.
std::optional<std::string> SetFileNotAFile(const FloppyListing& floppy,
                                           const std::string& sourceDir);

// The disk's volume label as a FAT driver shows it among the files: an empty regular file
// whose name is the label its id names, in any letter case.
bool IsVolumeLabel(const FoundFile& file, const FloppyListing& floppy);

// The floppy at `sourceDir` as it is now.
FloppyListing ListFloppy(const std::string& sourceDir);

// The settings file that floppy 1 carries.
inline constexpr std::string_view kSettingsFileName = "INSTALL.INI";

// What the box says when the floppy in the drive is not floppy 1, or nullopt when
// it is: with ids, the disk numbered 1 (of `setName`, when a run read it); without,
// one that holds the settings file.
std::optional<std::string> NotFirstFloppyText(const FloppyListing& now,
                                              const std::optional<std::string>& setName,
                                              const std::string& sourceDir);

// What the box says when the floppy in the drive is not floppy `wanted`, or
// nullopt when it is. A set file of it that is not a file is named. `previous`: the listing of the
// floppy copied before it; `setName`: the set's name from floppy 1's id when the set carries ids.
std::optional<std::string> WrongFloppyText(const FloppyListing& now, const FloppyListing& previous,
                                           unsigned wanted,
                                           const std::optional<std::string>& setName,
                                           const std::string& sourceDir);

}  // namespace installer
