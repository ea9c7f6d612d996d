#include "CopyOneFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "InstallErrors.h"
#include "InstallPaths.h"
#include "OwnTemporaries.h"
#include "ProgramContent.h"
#include "RegularFile.h"
#include "SzddExpand.h"

namespace installer {
namespace {

using quelin::Fail;
using quelin::FileDescriptor;

// A temporary file beside the target, removed unless it was put in place. Its
// name carries our process id, so that a later run can clear it away should
// this process be killed before it does.
class TemporaryTarget {
 public:
  explicit TemporaryTarget(const std::string& targetPath)
      : name_(PatternBeside(targetPath)),
        file_(::mkostemp(name_.data(), O_CLOEXEC)),
        createError_(file_.get() < 0 ? errno : 0) {}
  TemporaryTarget(const TemporaryTarget&) = delete;
  TemporaryTarget& operator=(const TemporaryTarget&) = delete;
  ~TemporaryTarget() {
    if (createError_ == 0 && !placed_) ::unlink(name_.c_str());
  }
  // errno of a failed create; 0 once the file exists.
  int createError() const { return createError_; }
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
  int createError_;
  bool placed_ = false;
};

quelin::Result<FileDescriptor> OpenSource(const std::string& sourcePath) {
  auto opened = quelin::OpenRegularFile(sourcePath);
  if (opened) return std::move(opened).value();
  if (opened.error().notRegular) {
    return Fail("The floppy file " + sourcePath + " is not a regular file");
  }
  return Fail(OpenErrorText(opened.error().code));
}

// An existing target that may not be replaced: read-only (whoever runs us,
// root included, as on the original system), a directory, or the source itself.
quelin::Status<> CheckExistingTarget(const std::string& targetPath, const struct stat& source) {
  struct stat target {};
  if (::stat(targetPath.c_str(), &target) != 0) return quelin::Done{};
  if (target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
    return Fail("The file " + targetPath + " would be copied onto itself");
  }
  if (S_ISDIR(target.st_mode) || (target.st_mode & kAnyWriteBit) == 0) {
    return Fail(OpenErrorText(EACCES));
  }
  return quelin::Done{};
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
  std::array<std::uint8_t, quelin::kProgramMagicBytes> first{};
  const ssize_t got = ::pread(targetFd, first.data(), first.size(), 0);
  const bool program =
      got > 0 && quelin::LooksLikeProgram(std::span(first.data(), static_cast<std::size_t>(got)));
  return DerivedPermissions(program, floppyPermissions, CurrentUmask());
}

}  // namespace

quelin::Result<std::int64_t> CopyFloppyFile(const std::string& sourcePath,
                                            const std::string& targetPath, mode_t permissions,
                                            const lz::CopyProgress& onProgress, SourceModes modes) {
  const auto source = OpenSource(sourcePath);
  if (!source) return source.error();
  struct stat sourceInfo {};
  if (::fstat(source->get(), &sourceInfo) != 0) return Fail(OpenErrorText(errno));
  if (const auto replaceable = CheckExistingTarget(targetPath, sourceInfo); !replaceable) {
    return replaceable.error();
  }

  const std::string targetDir = std::filesystem::path(targetPath).parent_path().string();
  RemoveLeftoversOfDeadRuns(targetDir.empty() ? "." : targetDir, kTemporaryFilePrefix,
                            TemporaryKind::File);
  TemporaryTarget target(targetPath);
  if (target.createError() != 0) return Fail(OpenErrorText(target.createError()));
  // Read, write and data failures all give the one text the user knows.
  const auto written = lz::LzCopy(source->get(), target.file().get(), onProgress);
  if (!written) return Fail(kCopyFailedText);
  const mode_t mode =
      TargetPermissions(target.file().get(), permissions, KeepsModes(modes, source->get()));
  if (::fchmod(target.file().get(), mode) != 0 || !target.file().Close()) {
    return Fail(kCopyFailedText);
  }
  if (::rename(target.name().c_str(), targetPath.c_str()) != 0) return Fail(OpenErrorText(errno));
  target.Placed();
  return *written;
}

std::int64_t CopyOneFile(const std::string& sourcePath, const std::string& targetPath,
                         mode_t permissions, const lz::CopyProgress& onProgress,
                         SourceModes modes) {
  const auto copied = CopyFloppyFile(sourcePath, targetPath, permissions, onProgress, modes);
  if (!copied) throw InstallError(copied.error().message);
  return *copied;
}

}  // namespace installer
