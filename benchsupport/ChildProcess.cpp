#include "ChildProcess.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "MonotonicClock.h"

extern char** environ;

namespace bench {
namespace {

constexpr double kMicrosecondsPerSecond = 1e6;
constexpr std::size_t kReadBytes = 512;

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / kMicrosecondsPerSecond;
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
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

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

}  // namespace bench
