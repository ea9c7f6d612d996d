#include "PrivateRuntimeDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace progman::protocol {
namespace {

constexpr mode_t kPrivateMode = 0700;
// The mode's permission bits: set-user-id, set-group-id, sticky and the three rwx triples.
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

// Whether `path` is a real directory of `uid` with mode 0700; why not otherwise.
quelin::Status<> CheckPrivacy(const std::string& path, uid_t uid) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return quelin::Fail(std::strerror(errno));
  if (!S_ISDIR(info.st_mode)) return quelin::Fail("it is not a directory");
  if (info.st_uid != uid)
    return quelin::Fail("it belongs to user id " + std::to_string(info.st_uid));
  if ((info.st_mode & kPermissionBits) != kPrivateMode) {
    return quelin::Fail("its mode is " + OctalMode(info.st_mode) + ", not 0700");
  }
  return quelin::Done{};
}

}  // namespace

quelin::Result<std::string> PrivateRuntimeDirectory(const char* xdgRuntimeDir,
                                                    const std::string& tmpParent, uid_t uid) {
  if (IsAbsolute(xdgRuntimeDir) && CheckPrivacy(xdgRuntimeDir, uid)) {
    return std::string(xdgRuntimeDir);
  }
  const std::string own = tmpParent + "/quelin-" + std::to_string(uid);
  if (::mkdir(own.c_str(), kPrivateMode) != 0 && errno != EEXIST) {
    return quelin::Fail("Cannot create the private directory " + own + ": " + std::strerror(errno));
  }
  if (const quelin::Status<> privacy = CheckPrivacy(own, uid); !privacy) {
    return quelin::Fail("The directory " + own +
                        " is not private to this user: " + privacy.error().message);
  }
  return own;
}

quelin::Result<std::string> PrivateRuntimeDirectory() {
  const char* tmpDir = std::getenv("TMPDIR");
  return PrivateRuntimeDirectory(std::getenv("XDG_RUNTIME_DIR"),
                                 IsAbsolute(tmpDir) ? tmpDir : kDefaultTmpParent, ::getuid());
}

}  // namespace progman::protocol
