#include "HelperProgram.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "ProgramEntry.h"

namespace quelin {

namespace {

constexpr const char* kRunningProgramLink = "/proc/self/exe";
constexpr std::string_view kPackageHelperFolder = "../libexec/quelin/";
constexpr std::size_t kLongestPath = 4096;  // PATH_MAX on Linux

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string("./")
                                         : std::string(path.substr(0, slash + 1));
}

std::string RunningProgram() {
  std::array<char, kLongestPath> path{};
  const ssize_t length = ::readlink(kRunningProgramLink, path.data(), path.size() - 1);
  return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

std::string FindHelperProgram(std::string_view name, std::string_view runningProgram) {
  const std::string folder = FolderOf(runningProgram);
  const std::string beside = folder + std::string(name);
  if (::access(beside.c_str(), X_OK) == 0) return beside;
  const std::string packaged = folder + std::string(kPackageHelperFolder) + std::string(name);
  if (::access(packaged.c_str(), X_OK) == 0) return packaged;
  return beside;  // named in the message when neither is there
}

int RunHelperProgram(std::string_view name, std::span<const std::string_view> arguments,
                     std::ostream& err) {
  const std::string program = FindHelperProgram(name, RunningProgram());
  std::vector<std::string> texts{program};
  for (std::string_view argument : arguments) texts.emplace_back(argument);
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  err.flush();
  ::execv(program.c_str(), argv.data());
  err << "this form needs the program " << name << ", which cannot be run: " << program << ": "
      << std::strerror(errno) << '\n';
  return kExitRefused;
}

}  // namespace quelin
