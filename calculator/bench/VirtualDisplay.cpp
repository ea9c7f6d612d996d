#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace {

constexpr std::chrono::milliseconds kServerStartLimit{30'000};
constexpr std::size_t kMaxDisplayNumberBytes = 16;

// The first executable NAME on PATH, or "".
std::string FindOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path != nullptr ? path : "");
  for (std::string directory; std::getline(directories, directory, ':');) {
    const std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

VirtualDisplay::~VirtualDisplay() {
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  if (numberPipe_ >= 0) close(numberPipe_);
}

std::optional<std::string> VirtualDisplay::Start(std::string& why) {
  const std::string xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) {
    why = "Xvfb is not installed (scripts/install-deps.sh bench installs it)";
    return std::nullopt;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why = std::string("no pipe: ") + std::strerror(errno);
    return std::nullopt;
  }
  numberPipe_ = fds[0];
  fcntl(numberPipe_, F_SETFD, FD_CLOEXEC);  // the programs measured get none of it
  const std::string writeEnd = std::to_string(fds[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {xvfb.c_str(), "-displayfd", writeEnd.c_str(), "-screen", "0", "1024x768x24",
                        "-nolisten",  "tcp",        "-noreset",       nullptr};
  const int spawned =
      posix_spawn(&server_, xvfb.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    server_ = 0;
    why = std::string("Xvfb did not start: ") + std::strerror(spawned);
    return std::nullopt;
  }
  // The number comes in one write and its newline in another, and the server
  // ends when a write fails: read to the newline, keep the pipe open.
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
  while (number.empty() || number.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{numberPipe_, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) == 0) {
      why = "Xvfb gave no display number";
      return std::nullopt;
    }
    char buffer[kMaxDisplayNumberBytes];
    const ssize_t n = read(numberPipe_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || number.size() + static_cast<std::size_t>(n) > kMaxDisplayNumberBytes) {
      why = "Xvfb ended before it was ready";
      return std::nullopt;
    }
    number.append(buffer, static_cast<std::size_t>(n));
  }
  number.pop_back();
  if (number.empty() || !std::all_of(number.begin(), number.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; })) {
    why = "Xvfb gave no display number";
    return std::nullopt;
  }
  return ":" + number;
}
