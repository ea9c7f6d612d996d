#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "Clocks.h"

extern char** environ;

namespace bench {
namespace {

constexpr double kMicrosecondsPerSecond = 1e6;
constexpr std::size_t kReadBytes = 512;

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / kMicrosecondsPerSecond;
}

std::vector<char*> Argv(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

std::optional<ChildRun> RunToEnd(std::vector<std::string> arguments, std::size_t mostOutput,
                                 std::string& why) {
  std::array<int, 2> pipeFds{};
  if (arguments.empty() || pipe(pipeFds.data()) != 0) {
    why = "no program, or no pipe for its output";
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv = Argv(arguments);

  ChildRun run;
  run.spawnedNs = MonotonicNs();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    why = "cannot start " + arguments.front() + ": " + std::strerror(spawned);
    return std::nullopt;
  }
  std::array<char, kReadBytes> buffer{};
  for (ssize_t n; (n = read(pipeFds[0], buffer.data(), buffer.size())) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    const std::size_t room = mostOutput - std::min(mostOutput, run.output.size());
    run.output.append(buffer.data(), std::min(room, static_cast<std::size_t>(n)));
  }
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = arguments.front() + " did not end cleanly";
    return std::nullopt;
  }
  run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  run.peakKiB = usage.ru_maxrss;
  return run;
}

std::optional<StartedChild> StartedChild::Start(std::vector<std::string> arguments,
                                                std::string& why) {
  if (arguments.empty()) {
    why = "no program";
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = Argv(arguments);
  const long long spawnedNs = MonotonicNs();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    why = "cannot start " + arguments.front() + ": " + std::strerror(spawned);
    return std::nullopt;
  }
  // Through syscall: Debian 12's <sys/pidfd.h> declares it without C linkage.
  const int endFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  if (endFd < 0) {
    why = std::string("cannot watch the program's end (pidfd_open): ") + std::strerror(errno);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return std::nullopt;
  }
  return StartedChild(child, endFd, spawnedNs);
}

StartedChild::StartedChild(StartedChild&& other) noexcept
    : pid_(std::exchange(other.pid_, 0)),
      endFd_(std::exchange(other.endFd_, -1)),
      spawnedNs_(other.spawnedNs_) {}

StartedChild::~StartedChild() {
  Stop();
}

StartedChild::Ending StartedChild::Stop() {
  Ending ending;
  if (pid_ == 0) return ending;
  pollfd ended{endFd_, POLLIN, 0};
  ending.endedByItself = poll(&ended, 1, 0) == 1;
  if (!ending.endedByItself) kill(pid_, SIGKILL);
  rusage usage{};
  while (wait4(pid_, &ending.status, 0, &usage) < 0 && errno == EINTR) {
  }
  ending.peakKiB = usage.ru_maxrss;
  pid_ = 0;
  close(endFd_);
  endFd_ = -1;
  return ending;
}

}  // namespace bench
