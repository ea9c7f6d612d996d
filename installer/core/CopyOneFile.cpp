#include "CopyOneFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "FileDescriptor.h"
#include "InstallErrors.h"
#include "InstallPaths.h"
#include "OwnTemporaries.h"
#include "RegularFile.h"
#include "SzddExpand.h"

namespace installer {
namespace {

constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kAnyWriteBit = 0222;
constexpr std::size_t kProgramMagicBytes = 4;  // enough to tell an ELF file or a script

// A temporary file beside the target, removed unless it was put in place. Its
// name carries our process id, so that a later run can clear it away should
// this process be killed before it does.
class TemporaryTarget {
 public:
  explicit TemporaryTarget(const std::string& targetPath)
      : name_(PatternBeside(targetPath)), file_(::mkostemp(name_.data(), O_CLOEXEC)) {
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
  static std::string PatternBeside(const std::string& targetPath) {
    return JoinPath(std::filesystem::path(targetPath).parent_path().string(),
                    TemporaryNameTemplate(kTemporaryFilePrefix, ::getpid()));
  }

  std::string name_;  // initialised first: file_'s mkostemp fills in its XXXXXX
  FileDescriptor file_;
  bool placed_ = false;
};

FileDescriptor OpenSource(const std::string& sourcePath) {
  const lz::OpenedRegularFile opened = lz::OpenRegularFile(sourcePath);
  if (opened.notRegular) {
    throw InstallError("The floppy file " + sourcePath + " is not a regular file");
  }
  if (!opened.ok()) throw InstallError(OpenErrorText(opened.error));
  return FileDescriptor(opened.fd);
}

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

bool KeepsModes(SourceModes modes, int sourceFd) {
  switch (modes) {
    case SourceModes::Kept:
      return true;
    case SourceModes::NotKept:
      return false;
    case SourceModes::AsTheMediumKeeps:
      break;
  }
  return MediumKeepsModes(sourceFd);
}

// Told by the target's first bytes, so a compressed program counts as one.
mode_t TargetPermissions(int targetFd, mode_t floppyPermissions, bool mediumKeepsModes) {
  if (mediumKeepsModes) return floppyPermissions & kPermissionBits;
  std::array<std::uint8_t, kProgramMagicBytes> first{};
  const ssize_t got = ::pread(targetFd, first.data(), first.size(), 0);
  const bool program =
      got > 0 && LooksLikeProgram(std::span(first.data(), static_cast<std::size_t>(got)));
  return DerivedPermissions(program, floppyPermissions, CurrentUmask());
}

}  // namespace

std::int64_t CopyOneFile(const std::string& sourcePath, const std::string& targetPath,
                         mode_t permissions, const lz::CopyProgress& onProgress,
                         SourceModes modes) {
  FileDescriptor source = OpenSource(sourcePath);
  struct stat sourceInfo {};
  if (::fstat(source.get(), &sourceInfo) != 0) throw InstallError(OpenErrorText(errno));
  CheckExistingTarget(targetPath, sourceInfo);

  const std::string targetDir = std::filesystem::path(targetPath).parent_path().string();
  RemoveLeftoversOfDeadRuns(targetDir.empty() ? "." : targetDir, kTemporaryFilePrefix,
                            TemporaryKind::File);
  TemporaryTarget target(targetPath);
  const std::int64_t written = lz::LzCopy(source.get(), target.file().get(), onProgress);
  if (written < 0) throw InstallError(kCopyFailedText);
  const mode_t mode =
      TargetPermissions(target.file().get(), permissions, KeepsModes(modes, source.get()));
  if (::fchmod(target.file().get(), mode) != 0 || !target.file().Close()) {
    throw InstallError(kCopyFailedText);
  }
  if (::rename(target.name().c_str(), targetPath.c_str()) != 0) {
    throw InstallError(OpenErrorText(errno));
  }
  target.Placed();
  return written;
}

}  // namespace installer
