// Programs run for a benchmark, with what the benchmarks measure of them:
// their standard output, CPU time and peak memory, and the monotonic time
// just before each was started.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
  long long spawnedNs = 0;  // MonotonicNs() just before the spawn
  double cpuSeconds = 0;    // user and system
  long peakKiB = 0;
  std::string output;  // at most the first `mostOutput` bytes of its standard output
};

// Runs a program to its end. Nullopt, with `why` set, when it cannot start or
// does not end with code 0.
std::optional<ChildRun> RunToEnd(std::vector<std::string> arguments, std::size_t mostOutput,
                                 std::string& why);

// A program that runs until the benchmark ends it, its standard output on
// /dev/null: killed and reaped with the object unless Stop came first.
class StartedChild {
 public:
  // Nullopt, with `why` set, when it cannot start.
  static std::optional<StartedChild> Start(std::vector<std::string> arguments, std::string& why);

  StartedChild(StartedChild&& other) noexcept;
  StartedChild& operator=(StartedChild&&) = delete;
  StartedChild(const StartedChild&) = delete;
  StartedChild& operator=(const StartedChild&) = delete;
  ~StartedChild();

  long long SpawnedNs() const { return spawnedNs_; }
  // Readable once the program has ended, to be polled beside other descriptors.
  int EndDescriptor() const { return endFd_; }

  struct Ending {
    bool endedByItself = false;  // before Stop killed it
    int status = 0;              // as waitpid gives it
    long peakKiB = 0;
  };
  // Kills the program unless it has ended, and reaps it.
  Ending Stop();

 private:
  StartedChild(pid_t pid, int endFd, long long spawnedNs)
      : pid_(pid), endFd_(endFd), spawnedNs_(spawnedNs) {}

  pid_t pid_ = 0;  // 0 once reaped
  int endFd_ = -1;
  long long spawnedNs_ = 0;
};

}  // namespace bench
