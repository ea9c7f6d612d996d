#include "PrivateCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "FileDescriptor.h"
#include "FileIo.h"
#include "OwnTemporaries.h"
#include "RegularFile.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPrivateProgramMode = 0700;
constexpr std::size_t kCopyBufferBytes = 256 * 1024;

std::string Reason(int errnoValue) {
  return std::strerror(errnoValue);
}

// Copies the open `source` to a new file `target`; empty, or the reason.
std::string CopyOpenFile(int source, const std::string& target) {
  FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                            kPrivateProgramMode));
  if (out.get() < 0) return "cannot create " + target + ": " + Reason(errno);
  const auto buffer = std::make_unique<char[]>(kCopyBufferBytes);
  for (;;) {
    const ssize_t got = lz::ReadSome(source, buffer.get(), kCopyBufferBytes);
    if (got < 0) return "cannot read the program for " + target + ": " + Reason(errno);
    if (got == 0) break;
    if (!lz::WriteAll(out.get(), buffer.get(), static_cast<std::size_t>(got))) {
      return "cannot write " + target + ": " + Reason(errno);
    }
  }
  if (!out.Close()) return "cannot write " + target + ": " + Reason(errno);
  return {};
}

bool IsWithin(const fs::path& inner, const fs::path& outer) {
  std::error_code error;
  const fs::path a = fs::weakly_canonical(inner, error);
  if (error) return false;
  const fs::path b = fs::weakly_canonical(outer, error);
  if (error) return false;
  return std::mismatch(b.begin(), b.end(), a.begin(), a.end()).first == b.end();
}

bool SameFileSystem(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev;
}

}  // namespace

std::optional<std::string> MakePrivateCopy(const std::string& runtimeDir,
                                           const std::string& program,
                                           const std::vector<std::string>& companions,
                                           std::string& error) {
  RemoveLeftoversOfDeadRuns(runtimeDir, kPrivateCopyPrefix, TemporaryKind::Folder);
  std::string folder =
      (fs::path(runtimeDir) / TemporaryNameTemplate(kPrivateCopyPrefix, ::getpid()));
  if (::mkdtemp(folder.data()) == nullptr) {
    error = "cannot make a folder in " + runtimeDir + ": " + Reason(errno);
    return std::nullopt;
  }
  const auto copyInto = [&](int source, const std::string& path) {
    const FileDescriptor in(source);
    return CopyOpenFile(in.get(), (fs::path(folder) / fs::path(path).filename()).string());
  };
  // The running program itself, whatever lies at its path by now; by its path
  // only when /proc is not there.
  int self = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (self < 0) self = ::open(program.c_str(), O_RDONLY | O_CLOEXEC);
  error = self < 0 ? "cannot read " + program + ": " + Reason(errno) : copyInto(self, program);
  for (const std::string& companion : companions) {
    if (!error.empty()) break;
    const lz::OpenedRegularFile source = lz::OpenRegularFile(companion);
    if (source.ok()) error = copyInto(source.fd, companion);
  }
  if (!error.empty()) {
    RemovePrivateCopy(folder);
    return std::nullopt;
  }
  return folder;
}

std::optional<std::string> FloppyProgramOfCopy(const char* floppyProgram,
                                               const std::string& ownProgram,
                                               const std::string& runtimeDir, pid_t self) {
  if (floppyProgram == nullptr || floppyProgram[0] != '/') return std::nullopt;
  const fs::path folder = fs::path(ownProgram).parent_path();
  std::error_code error;
  if (!fs::equivalent(folder.parent_path(), runtimeDir, error) || error) return std::nullopt;
  if (OwnerOfTemporaryName(folder.filename().string(), kPrivateCopyPrefix) != self) {
    return std::nullopt;
  }
  return std::string(floppyProgram);
}

void LeaveFloppy(const std::string& floppyDir, const std::string& home) {
  std::error_code error;
  const fs::path cwd = fs::current_path(error);
  if (error) return;
  const bool onFloppy = IsWithin(cwd, floppyDir) ||
                        (SameFileSystem(cwd, floppyDir) && !SameFileSystem(home, floppyDir));
  if (!onFloppy) return;
  if (home.empty() || ::chdir(home.c_str()) != 0) {
    if (::chdir("/") != 0) return;
  }
}

void RemovePrivateCopy(const std::string& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace installer
