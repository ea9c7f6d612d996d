#include "InstallerStart.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "PrivateCopy.h"
#include "ServiceSocket.h"

namespace install {

using installer::FloppyProgramOfCopy;
using installer::kFloppyProgramVariable;
using installer::MakePrivateCopy;
using installer::RemovePrivateCopy;

namespace {

namespace fs = std::filesystem;

// Started beside the installer.
constexpr std::string_view kServiceProgramName = progman::protocol::kServiceName;

// The running program's own path as the system reports it (links resolved).
std::string OwnProgramPath(char** argv) {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self.string();
  const fs::path byName = fs::weakly_canonical(argv[0], error);
  return error ? std::string(argv[0]) : byName.string();
}

std::string DirectoryOf(const std::string& path) {
  return fs::path(path).parent_path().string();
}

}  // namespace

InstallerStart StartInstaller(const quelin::Result<std::string>& runtimeDir, char** argv,
                              const installer::StepWatch& steps) {
  const std::string self = OwnProgramPath(argv);
  const char* given = std::getenv(kFloppyProgramVariable);
  const std::optional<std::string> floppyProgram =
      runtimeDir.ok() ? FloppyProgramOfCopy(given, self, *runtimeDir, ::getpid()) : std::nullopt;
  ::unsetenv(kFloppyProgramVariable);  // not for ProgMan nor any later program
  if (floppyProgram) {
    installer::TellStep(steps, "running from the private copy");
    return {*floppyProgram, DirectoryOf(self), DirectoryOf(self)};
  }

  // Without a private directory there is no copy; the lock then says why.
  if (runtimeDir.ok()) {
    const auto folder = MakePrivateCopy(*runtimeDir, self, {}, steps);
    std::string error = folder ? std::string() : folder.error().message;
    if (folder) {
      const std::string copy = (fs::path(*folder) / fs::path(self).filename()).string();
      ::setenv(kFloppyProgramVariable, self.c_str(), 1);
      ::execv(copy.c_str(), argv);
      error = "cannot start " + copy + ": " + std::strerror(errno);
      ::unsetenv(kFloppyProgramVariable);
      RemovePrivateCopy(*folder);
    }
    std::fprintf(stderr, "install: running from %s itself, which keeps its medium busy (%s)\n",
                 self.c_str(), error.c_str());
  }
  return {self, DirectoryOf(self), {}};
}

std::string InstallerStart::FloppyDir() const {
  return DirectoryOf(floppyProgram);
}

std::optional<installer::CompanionCopy> StartCompanionCopy(const InstallerStart& start) {
  if (start.privateCopy.empty()) return std::nullopt;
  auto copy = installer::CompanionCopy::Start(
      installer::OpenCompanions(start.FloppyDir(), {std::string(kServiceProgramName)}),
      start.privateCopy);
  if (!copy) {
    std::fprintf(stderr,
                 "install: ProgMan runs from the floppy, which keeps its medium busy (%s)\n",
                 copy.error().message.c_str());
    return std::nullopt;
  }
  return std::move(copy).value();
}

PrivateCopyRemoval::~PrivateCopyRemoval() {
  if (!folder_.empty()) RemovePrivateCopy(folder_);
}

}  // namespace install
