#include "PrivateRuntimeDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace progman {
namespace {

constexpr mode_t kPrivateMode = 0700;
constexpr mode_t kPermissionBits = 07777;
constexpr const char* kDefaultTmpParent = "/tmp";

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

std::string OctalMode(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & kPermissionBits));
  return text;
}

// Empty when `path` is a real directory of `uid` with mode 0700, else why not.
std::string PrivacyProblem(const std::string& path, uid_t uid) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return "it is not a directory";
  if (info.st_uid != uid) return "it belongs to user id " + std::to_string(info.st_uid);
  if ((info.st_mode & kPermissionBits) != kPrivateMode) {
    return "its mode is " + OctalMode(info.st_mode) + ", not 0700";
  }
  return {};
}

}  // namespace

RuntimeDirResult PrivateRuntimeDirectory(const char* xdgRuntimeDir, const std::string& tmpParent,
                                         uid_t uid) {
  if (IsAbsolute(xdgRuntimeDir) && PrivacyProblem(xdgRuntimeDir, uid).empty()) {
    return {xdgRuntimeDir, {}};
  }
  const std::string own = tmpParent + "/quelin-" + std::to_string(uid);
  if (::mkdir(own.c_str(), kPrivateMode) != 0 && errno != EEXIST) {
    return {{}, "Cannot create the private directory " + own + ": " + std::strerror(errno)};
  }
  if (const std::string problem = PrivacyProblem(own, uid); !problem.empty()) {
    return {{}, "The directory " + own + " is not private to this user: " + problem};
  }
  return {own, {}};
}

RuntimeDirResult PrivateRuntimeDirectory() {
  const char* tmpDir = std::getenv("TMPDIR");
  return PrivateRuntimeDirectory(std::getenv("XDG_RUNTIME_DIR"),
                                 IsAbsolute(tmpDir) ? tmpDir : kDefaultTmpParent, ::getuid());
}

}  // namespace progman
