#include "TargetPermissions.h"

#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

namespace installer {
namespace {

// statfs f_type values of file systems that keep no Unix modes.
constexpr std::int64_t kMsdosMagic = 0x4d44;      // msdos, vfat (FAT12/16/32)
constexpr std::int64_t kExfatMagic = 0x2011BAB0;  // exfat

constexpr mode_t kProgramMode = 0755;
constexpr mode_t kDataMode = 0644;
constexpr mode_t kUsualUmask = 022;  // when the process's mask cannot be read

}  // namespace

bool FileSystemKeepsModes(std::int64_t statfsType) {
  return statfsType != kMsdosMagic && statfsType != kExfatMagic;
}

bool MediumKeepsModes(int fd) {
  struct statfs info {};
  if (::fstatfs(fd, &info) != 0) return true;
  return FileSystemKeepsModes(static_cast<std::int64_t>(info.f_type));
}

mode_t DerivedPermissions(bool program, mode_t mediumPermissions, mode_t umask) {
  mode_t mode = (program ? kProgramMode : kDataMode) & ~umask;
  if ((mediumPermissions & kAnyWriteBit) == 0) mode &= ~kAnyWriteBit;
  return mode & kPermissionBits;
}

mode_t CurrentUmask() {
  // The kernel shows the mask in /proc; setting and restoring it instead
  // would open a moment in which another thread creates files without it.
  std::ifstream status("/proc/self/status");
  const std::string key = "Umask:";
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with(key)) continue;
    try {
      return static_cast<mode_t>(std::stoul(line.substr(key.size()), nullptr, 8)) & kPermissionBits;
    } catch (const std::exception&) {
      break;
    }
  }
  return kUsualUmask;
}

}  // namespace installer
