// The permission bits an installed file gets. They are told by what the file
// is, on every medium: floppy images are copied off FAT, whose copies carry
// modes made up by mtools or the mount options (every file 0644, or every
// file 0755), so the floppy's bits say nothing but whether it is read-only.
#pragma once

#include <sys/types.h>

namespace installer {

// Mode bits, as chmod counts them.
inline constexpr mode_t kPermissionBits = 0777;  // read, write, run for owner, group, others
inline constexpr mode_t kModeBits = 07777;       // those, set-user-id, set-group-id and sticky
inline constexpr mode_t kAnyWriteBit = 0222;     // write for owner, group or others

// 0755 for a program (an ELF file or a "#!" script), 0644 otherwise, less
// `umask`, and without write bits when the floppy file is read-only (no write
// bit in `floppyPermissions`).
mode_t DerivedPermissions(bool program, mode_t floppyPermissions, mode_t umask);

// This process's file creation mask, read without changing it.
mode_t CurrentUmask();

}  // namespace installer
