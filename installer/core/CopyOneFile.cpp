#include "CopyOneFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "InstallErrors.h"
#include "InstallPaths.h"
#include "SzddExpand.h"

namespace installer {
namespace {

constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kAnyWriteBit = 0222;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports whether the close itself succeeded.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// A temporary file beside the target, removed unless it was put in place.
class TemporaryTarget {
 public:
  explicit TemporaryTarget(const std::string& targetPath)
      : name_(HiddenPatternBeside(targetPath)), file_(::mkostemp(name_.data(), O_CLOEXEC)) {
    if (file_.get() < 0) throw InstallError(OpenErrorText(errno));
  }
  TemporaryTarget(const TemporaryTarget&) = delete;
  TemporaryTarget& operator=(const TemporaryTarget&) = delete;
  ~TemporaryTarget() {
    if (!placed_) ::unlink(name_.c_str());
  }
  FileDescriptor& file() { return file_; }
  const std::string& name() const { return name_; }
  void Placed() { placed_ = true; }

 private:
  // ".<name>.XXXXXX" in the target's directory, for mkostemp to fill in.
  static std::string HiddenPatternBeside(const std::string& targetPath) {
    const std::filesystem::path target(targetPath);
    std::string hiddenName(1, '.');
    hiddenName.append(target.filename().string()).append(".XXXXXX");
    return JoinPath(target.parent_path().string(), hiddenName);
  }

  std::string name_;  // initialised first: file_'s mkostemp fills in its XXXXXX
  FileDescriptor file_;
  bool placed_ = false;
};

// An existing target that may not be replaced: read-only (whoever runs us,
// root included, as on the original system), a directory, or the source itself.
void CheckExistingTarget(const std::string& targetPath, const struct stat& source) {
  struct stat target {};
  if (::stat(targetPath.c_str(), &target) != 0) return;
  if (target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
    throw InstallError("The file " + targetPath + " would be copied onto itself");
  }
  if (S_ISDIR(target.st_mode) || (target.st_mode & kAnyWriteBit) == 0) {
    throw InstallError(OpenErrorText(EACCES));
  }
}

}  // namespace

std::int64_t CopyOneFile(const std::string& sourcePath, const std::string& targetPath,
                         mode_t permissions, const lz::CopyProgress& onProgress) {
  FileDescriptor source(::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) throw InstallError(OpenErrorText(errno));
  struct stat sourceInfo {};
  if (::fstat(source.get(), &sourceInfo) != 0) throw InstallError(OpenErrorText(errno));
  CheckExistingTarget(targetPath, sourceInfo);

  TemporaryTarget target(targetPath);
  const std::int64_t written = lz::LzCopy(source.get(), target.file().get(), onProgress);
  if (written < 0) throw InstallError(kCopyFailedText);
  if (::fchmod(target.file().get(), permissions & kPermissionBits) != 0 || !target.file().Close()) {
    throw InstallError(kCopyFailedText);
  }
  if (::rename(target.name().c_str(), targetPath.c_str()) != 0) {
    throw InstallError(OpenErrorText(errno));
  }
  target.Placed();
  return written;
}

}  // namespace installer
