// How long a client waits for ProgMan's answer while other clients flood it with commands
// that write the menu, against the same client alone. Each figure is the slowest of a run
// of conversations: a client that gives up after a few seconds cares about the worst. Under
// the flood it is judged in the service's own time for a command in the same minutes (from
// the answers the flooders had meanwhile), the pace of the disk that every command waits
// for: served in turns, a client waits for a turn of each other client, a few commands.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kConversations = 50;
constexpr int kStartLimitMs = 10000;
// Poll rounds of a flooder end this often to see whether it is to stop.
constexpr int kFlooderPollMs = 50;
constexpr std::size_t kBatchBytes = 16 * 1024;
// Answers each flooder has had before the measuring starts: all of them are going by then.
constexpr long kAnswersBeforeMeasuring = 20;

int Connect(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), std::min(path.size(), sizeof address.sun_path - 1));
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

// ProgMan on folders of its own, for the length of one benchmark.
class Service {
 public:
  Service() {
    for (const char* sub : {"run", "data", "config", "home"}) QDir(dir_.path()).mkpath(sub);
    QFile::setPermissions(Path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env;
    env.insert("XDG_RUNTIME_DIR", Path("run"));
    env.insert("XDG_DATA_HOME", Path("data"));
    env.insert("XDG_CONFIG_HOME", Path("config"));
    env.insert("HOME", Path("home"));
    env.insert("PATH", "/usr/bin:/bin");
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral(PROGMAN_PROGRAM), {"--idle-exit-ms", "600000"});
    const QDeadlineTimer deadline(kStartLimitMs);
    while (!process_.canReadLine() && process_.state() != QProcess::NotRunning &&
           !deadline.hasExpired())
      process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    ready_ = process_.readLine().startsWith("ProgMan listening");
  }
  ~Service() {
    process_.terminate();
    process_.waitForFinished(kStartLimitMs);
  }
  bool ready() const { return ready_; }
  std::string SocketPath() const { return Path("run/ProgMan").toStdString(); }

 private:
  QString Path(const QString& sub) const { return QDir(dir_.path()).filePath(sub); }

  QTemporaryDir dir_;
  QProcess process_;
  bool ready_ = false;
};

// A client that keeps its socket full of CreateGroup commands and reads its answers, on a
// thread of its own.
class Flooder {
 public:
  Flooder(const std::string& socketPath, int number) : fd_(Connect(socketPath)) {
    const std::string text = "[CreateGroup(Flood " + std::to_string(number) + ")]";
    while (batch_.size() < kBatchBytes) batch_.append(text).push_back('\0');
    thread_ = std::thread([this] { Run(); });
  }
  ~Flooder() {
    stop_ = true;
    thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  long Answers() const { return answers_; }

 private:
  void Run() {
    std::size_t unsent = 0;
    char buffer[65536];
    while (!stop_ && fd_ >= 0) {
      pollfd waiting{fd_, POLLIN | POLLOUT, 0};
      if (::poll(&waiting, 1, kFlooderPollMs) < 0) return;
      if (waiting.revents & POLLIN) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) return;
        answers_ += std::count(buffer, buffer + n, '\n');
      }
      if (waiting.revents & POLLOUT) {
        if (unsent == 0) unsent = batch_.size();
        const ssize_t n = ::send(fd_, batch_.data() + (batch_.size() - unsent), unsent,
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) unsent -= static_cast<std::size_t>(n);
      }
    }
  }

  int fd_;
  std::string batch_;
  std::atomic<bool> stop_{false};
  std::atomic<long> answers_{0};
  std::thread thread_;
};

// One conversation as the installer has it: connect, group and item, the answer.
bool Converse(const std::string& socketPath) {
  const int fd = Connect(socketPath);
  if (fd < 0) return false;
  const std::string text = std::string("[CreateGroup(Mine)][AddItem(/bin/true,True)]") + '\0';
  bool answered =
      ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  std::string answer;
  char buffer[256];
  while (answered && answer.find('\n') == std::string::npos) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) answered = false;
    if (n > 0) answer.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return answered && answer == "OK\n";
}

// A service and the clients that flood it, all going once they are there.
class FloodedService {
 public:
  explicit FloodedService(int flooders) {
    if (!service_.ready()) return;
    for (int i = 0; i < flooders; ++i)
      flood_.push_back(std::make_unique<Flooder>(service_.SocketPath(), i));
    const QDeadlineTimer going(kStartLimitMs);
    while (!std::ranges::all_of(
        flood_, [](const auto& f) { return f->Answers() >= kAnswersBeforeMeasuring; })) {
      if (going.hasExpired()) return;
      std::this_thread::yield();
    }
    ready_ = true;
  }
  bool ready() const { return ready_; }
  // The answers the flooders have had so far.
  long FloodAnswers() const {
    long answers = 0;
    for (const auto& f : flood_) answers += f->Answers();
    return answers;
  }
  // The time one conversation takes, or none when it went wrong.
  std::optional<Clock::duration> Converse() const {
    const Clock::time_point start = Clock::now();
    if (!::Converse(service_.SocketPath())) return std::nullopt;
    return Clock::now() - start;
  }

 private:
  const Service service_;
  std::vector<std::unique_ptr<Flooder>> flood_;
  bool ready_ = false;
};

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

void BM_SlowestAnswerAlone(benchmark::State& state) {
  const FloodedService quiet(0);
  if (!quiet.ready()) {
    state.SkipWithError("ProgMan did not start");
    return;
  }
  for (auto _ : state) {
    Clock::duration slowest{};
    for (int i = 0; i < kConversations; ++i) {
      const std::optional<Clock::duration> took = quiet.Converse();
      if (!took) {
        state.SkipWithError("a conversation went wrong");
        return;
      }
      slowest = std::max(slowest, *took);
    }
    state.SetIterationTime(Seconds(slowest));
  }
}

// The slowest answer under the flood, and beside it the answers' times in commands of the
// service: the conversations' span over the commands it carried out meanwhile. The goal
// judges the answer that nine in ten beat: the very slowest is one stall of a disk that
// others share, which no yardstick measured beside it foresees.
void BM_SlowestAnswerUnderFourFloodingClients(benchmark::State& state) {
  constexpr int kFlooders = 4;
  constexpr int kCommandsOfAConversation = 2;
  constexpr double kJudgedFraction = 0.9;
  const FloodedService flooded(kFlooders);
  if (!flooded.ready()) {
    state.SkipWithError("ProgMan did not start, or the flooders were not served");
    return;
  }
  for (auto _ : state) {
    std::vector<Clock::duration> times;
    const long answersBefore = flooded.FloodAnswers();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kConversations; ++i) {
      const std::optional<Clock::duration> took = flooded.Converse();
      if (!took) {
        state.SkipWithError("a conversation went wrong");
        return;
      }
      times.push_back(*took);
    }
    const double commands = static_cast<double>(flooded.FloodAnswers() - answersBefore +
                                                kConversations * kCommandsOfAConversation);
    const double secondsPerCommand = Seconds(Clock::now() - start) / commands;
    std::sort(times.begin(), times.end());
    const Clock::duration judged =
        times[static_cast<std::size_t>(kJudgedFraction * kConversations)];
    state.SetIterationTime(Seconds(times.back()));
    state.counters["commands"] = commands;
    state.counters["slowest_in_commands"] = Seconds(times.back()) / secondsPerCommand;
    state.counters["nine_in_ten_in_commands"] = Seconds(judged) / secondsPerCommand;
  }
}

BENCHMARK(BM_SlowestAnswerAlone)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlowestAnswerUnderFourFloodingClients)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
