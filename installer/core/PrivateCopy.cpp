#include "PrivateCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "FileIo.h"
#include "OwnTemporaries.h"
#include "RegularFile.h"
#include "ServiceSocket.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using quelin::Fail;
using quelin::FileDescriptor;

constexpr mode_t kPrivateProgramMode = 0700;
constexpr std::size_t kCopyBufferBytes = 256 * 1024;

std::string Reason(int errnoValue) {
  return std::strerror(errnoValue);
}

// Copies the open `source` to a new file `target`.
quelin::Status<> CopyOpenFile(int source, const std::string& target) {
  FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                            kPrivateProgramMode));
  if (out.get() < 0) return Fail("cannot create " + target + ": " + Reason(errno));
  const auto buffer = std::make_unique<char[]>(kCopyBufferBytes);
  for (;;) {
    const auto got = lz::ReadSome(source, buffer.get(), kCopyBufferBytes);
    if (!got)
      return Fail("cannot read the program for " + target + ": " + Reason(got.error().code));
    if (*got == 0) break;
    if (const auto written = lz::WriteAll(out.get(), buffer.get(), *got); !written) {
      return Fail("cannot write " + target + ": " + Reason(written.error().code));
    }
  }
  if (!out.Close()) return Fail("cannot write " + target + ": " + Reason(errno));
  return quelin::Done{};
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

void RemoveLeftoversInRuntimeDirectory(const std::string& runtimeDir) {
  RemoveLeftoversOfDeadRuns(runtimeDir, kPrivateCopyPrefix, TemporaryKind::Folder);
  RemoveLeftoversOfDeadRuns(runtimeDir,
                            std::string(progman::protocol::kServiceName) +
                                std::string(progman::protocol::kStartLogSuffix),
                            TemporaryKind::File);
}

quelin::Result<std::string> MakePrivateCopy(const std::string& runtimeDir,
                                            const std::string& program,
                                            const std::vector<std::string>& companions,
                                            const StepWatch& steps) {
  RemoveLeftoversInRuntimeDirectory(runtimeDir);
  std::string folder =
      (fs::path(runtimeDir) / TemporaryNameTemplate(kPrivateCopyPrefix, ::getpid()));
  if (::mkdtemp(folder.data()) == nullptr) {
    return Fail("cannot make a folder in " + runtimeDir + ": " + Reason(errno));
  }
  TellStep(steps, "private folder made " + folder);
  const auto copyInto = [&](const FileDescriptor& source, const std::string& path) {
    return CopyOpenFile(source.get(), (fs::path(folder) / fs::path(path).filename()).string());
  };
  const auto failed = [&](const quelin::Error& error) -> quelin::Result<std::string> {
    RemovePrivateCopy(folder);
    return error;
  };
  // The running program itself, whatever lies at its path by now; by its path
  // only when /proc is not there.
  FileDescriptor self(::open("/proc/self/exe", O_RDONLY | O_CLOEXEC));
  if (self.get() < 0) self = FileDescriptor(::open(program.c_str(), O_RDONLY | O_CLOEXEC));
  if (self.get() < 0) return failed(Fail("cannot read " + program + ": " + Reason(errno)));
  if (const auto copied = copyInto(self, program); !copied) return failed(copied.error());
  TellStep(steps, "program copied into the private folder");
  for (const std::string& companion : companions) {
    const auto source = quelin::OpenRegularFile(companion);
    if (!source) continue;
    if (const auto copied = copyInto(*source, companion); !copied) return failed(copied.error());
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
