#include "TargetPermissions.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

namespace installer {
namespace {

constexpr mode_t kProgramMode = 0755;
constexpr mode_t kDataMode = 0644;
constexpr mode_t kUsualUmask = 022;  // when the process's mask cannot be read

}  // namespace

mode_t DerivedPermissions(bool program, mode_t floppyPermissions, mode_t umask) {
  mode_t mode = (program ? kProgramMode : kDataMode) & ~umask;
  if ((floppyPermissions & kAnyWriteBit) == 0) mode &= ~kAnyWriteBit;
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
