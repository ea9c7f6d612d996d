// The permission bits an installed file gets. A floppy on a Unix file system
// (or a plain folder) gives its files' own bits; a FAT medium keeps none, and
// what Linux shows there is made up by the mount options, so they are derived
// from the file itself instead.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace installer {

// Mode bits, as chmod counts them.
inline constexpr mode_t kPermissionBits = 0777;  // read, write, run for owner, group, others
inline constexpr mode_t kModeBits = 07777;       // those, set-user-id, set-group-id and sticky
inline constexpr mode_t kAnyWriteBit = 0222;     // write for owner, group or others

// How the floppy file's permission bits are to be taken.
enum class SourceModes {
  AsTheMediumKeeps,  // asks the file system of the open source
  Kept,              // the medium keeps Unix modes: copy them
  NotKept,           // it does not: derive them
};

// False for file systems without Unix modes (FAT in all its kinds, exFAT),
// by the type statfs reports.
bool FileSystemKeepsModes(std::int64_t statfsType);

// Whether the file system holding the open `fd` keeps Unix modes; true when
// that cannot be told.
bool MediumKeepsModes(int fd);

// The mode for a file from a medium without Unix modes: 0755 for a program,
// 0644 otherwise, less `umask`, and without write bits when the medium shows
// the file read-only (no write bit in `mediumPermissions`).
mode_t DerivedPermissions(bool program, mode_t mediumPermissions, mode_t umask);

// This process's file creation mask, read without changing it.
mode_t CurrentUmask();

}  // namespace installer
