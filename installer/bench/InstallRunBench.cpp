// A whole installation run through the installer's window, shown and kept
// painted, next to copying the same floppy files with no window at all.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Clocks.h"
#include "CopyOneFile.h"
#include "Ddeform.h"
#include "Median.h"
#include "SampleData.h"
#include "ScriptedMessageBoxes.h"
#include "SzddCompress.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = 4 * 1024 * 1024;  // expanded, per file
constexpr int kFiles = 8;
constexpr std::int64_t kDefaultPaintMs = install::RunPainter::kDefaultInterval.count();

// Hands every command over and answers each one OK, at once.
class AnsweringConversation final : public progman_link::Conversation {
 public:
  bool OpenAtLoad() override { return true; }
  bool OpenLink() override { return true; }
  bool ExecuteMacro(const QString&, bool) override {
    ++pending_;
    return true;
  }
  std::vector<progman_link::Acknowledgement> CollectAcknowledgements(
      std::chrono::milliseconds) override {
    std::vector<progman_link::Acknowledgement> answers(pending_,
                                                       progman_link::Acknowledgement{true, {}});
    pending_ = 0;
    return answers;
  }
  void CloseLink() override {}

 private:
  std::size_t pending_ = 0;
};

struct Floppy {
  Floppy() {
    std::string pattern = (fs::temp_directory_path() / "install-run-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    fs::create_directories(dir / "floppy");
    fs::create_directories(dir / "target");
    const std::vector<std::uint8_t> compressed =
        lz::CompressSzdd(bench::ProgramLikeData(kFileBytes), 'N').value();
    for (int i = 0; i < kFiles; ++i) {
      const fs::path source = dir / "floppy" / ("DATA" + std::to_string(i) + ".BI_");
      std::ofstream out(source, std::ios::binary);
      out.write(reinterpret_cast<const char*>(compressed.data()),
                static_cast<std::streamsize>(compressed.size()));
      sources.push_back(source);
    }
    std::ofstream(dir / "floppy" / "INSTALL.INI")
        << "[Install]\nDir=" << (dir / "target").string() << "\nExeName=DATA0.BIN\n";
  }
  ~Floppy() { fs::remove_all(dir); }
  fs::path dir;
  std::vector<fs::path> sources;
};

Floppy& Files() {
  static Floppy floppy;
  return floppy;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFiles * kFileBytes));
}

fs::path TargetOf(const fs::path& source) {
  fs::path target = Files().dir / "copies" / source.filename();
  return target.replace_extension(".BIN");
}

// The installer's copy of each file: expanded, checked, flushed to the disk
// and renamed into place, and the folder flushed once at the end.
bool CopyFilesWithoutWindow() {
  fs::create_directories(Files().dir / "copies");
  bool copied = true;
  for (const fs::path& source : Files().sources) {
    const auto file = lz::FloppyFile::Open(source);
    copied = copied && file && installer::CopyOneFile(*file, TargetOf(source).string());
  }
  return copied && installer::SyncDirectory((Files().dir / "copies").string());
}

void BM_CopyFilesWithoutWindow(benchmark::State& state) {
  for (auto _ : state) {
    if (!CopyFilesWithoutWindow()) state.SkipWithError("copy failed");
  }
  SetBytes(state);
}
BENCHMARK(BM_CopyFilesWithoutWindow)->Unit(benchmark::kMillisecond);

// The same expansion into a temporary and a rename, without flushing anything:
// what the durability of installed files costs.
void BM_CopyFilesWithoutFlush(benchmark::State& state) {
  fs::create_directories(Files().dir / "copies");
  for (auto _ : state) {
    for (const fs::path& source : Files().sources) {
      const auto file = lz::FloppyFile::Open(source);
      const fs::path target = TargetOf(source);
      const fs::path temporary = target.string() + ".tmp";
      const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      const bool copied = file && out >= 0 && file->CopyTo(out);
      if (out >= 0) ::close(out);
      if (!copied || ::rename(temporary.c_str(), target.c_str()) != 0) {
        state.SkipWithError("copy failed");
      }
    }
  }
  SetBytes(state);
}
BENCHMARK(BM_CopyFilesWithoutFlush)->Unit(benchmark::kMillisecond);

// range(0): 1 shows the window; range(1): paint interval in ms (0: at every buffer).
void BM_InstallRun(benchmark::State& state) {
  platform::ScriptedMessageBoxes boxes;
  AnsweringConversation conversation;
  install::TForm1 form(boxes, conversation,
                       QString::fromStdString((Files().dir / "floppy" / "install").string()));
  form.SetPaintInterval(std::chrono::milliseconds(state.range(1)));
  if (state.range(0) == 1) form.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    form.CreateButtonClick();
    if (!boxes.Shown().empty()) state.SkipWithError("the run showed a box");
  }
  SetBytes(state);
}
BENCHMARK(BM_InstallRun)
    ->ArgNames({"shown", "paint_ms"})
    ->Args({0, kDefaultPaintMs})
    ->Args({1, kDefaultPaintMs})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

// The shown window's run, the same run with the window hidden and the bare
// copy in turns, the first of them turning from round to round, for kRounds
// rounds. Other work on the machine comes and goes over seconds and weighs
// on the three of a round alike, where it would shift separate medians
// apart. The counters are the medians of the rounds' ratios of the thread's
// CPU time: what painting costs (shown_over_hidden), what the run's checks,
// records and commands cost beside the copy (hidden_over_copy), and both
// (run_over_copy; wall_run_over_copy the same in wall time). The window is
// painted at an interval of wall time, so a run that other work slows down
// paints more often for the same copy, and its wall time pays for each
// paint again in the time the thread waits for a core: CPU time is judged.
constexpr int kRounds = 40;

struct Cost {
  double wallSeconds;
  double cpuSeconds;
};

template <typename Work>
Cost Timed(Work&& work) {
  const long long wallStarted = MonotonicNs();
  const long long cpuStarted = ThreadCpuNs();
  work();
  const auto seconds = [](long long nanoseconds) {
    return static_cast<double>(nanoseconds) / static_cast<double>(bench::kNanosecondsPerSecond);
  };
  return {seconds(MonotonicNs() - wallStarted), seconds(ThreadCpuNs() - cpuStarted)};
}

void BM_ShownRunAgainstCopy(benchmark::State& state) {
  platform::ScriptedMessageBoxes boxes;
  AnsweringConversation conversation;
  const QString program = QString::fromStdString((Files().dir / "floppy" / "install").string());
  install::TForm1 shownForm(boxes, conversation, program);
  install::TForm1 hiddenForm(boxes, conversation, program);
  for (install::TForm1* form : {&shownForm, &hiddenForm})
    form->SetPaintInterval(std::chrono::milliseconds(kDefaultPaintMs));
  shownForm.show();
  QCoreApplication::processEvents();
  enum { kShown, kHidden, kCopy, kKinds };
  const std::array<std::function<void()>, kKinds> work = {[&] { shownForm.CreateButtonClick(); },
                                                          [&] { hiddenForm.CreateButtonClick(); },
                                                          [] { CopyFilesWithoutWindow(); }};
  std::vector<double> painting, bookkeeping, cpuRatios, wallRatios;
  for (auto _ : state) {  // one pass of kRounds rounds outlasts the minimum time by far
    for (int round = 0; round < kRounds; ++round) {
      std::array<Cost, kKinds> costs{};
      for (int k = 0; k < kKinds; ++k) {
        const int kind = (round + k) % kKinds;
        costs[kind] = Timed(work[kind]);
      }
      painting.push_back(costs[kShown].cpuSeconds / costs[kHidden].cpuSeconds);
      bookkeeping.push_back(costs[kHidden].cpuSeconds / costs[kCopy].cpuSeconds);
      cpuRatios.push_back(costs[kShown].cpuSeconds / costs[kCopy].cpuSeconds);
      wallRatios.push_back(costs[kShown].wallSeconds / costs[kCopy].wallSeconds);
    }
    if (!boxes.Shown().empty()) state.SkipWithError("the run showed a box");
  }
  state.counters["shown_over_hidden"] = bench::Median(painting);
  state.counters["hidden_over_copy"] = bench::Median(bookkeeping);
  state.counters["run_over_copy"] = bench::Median(cpuRatios);
  state.counters["wall_run_over_copy"] = bench::Median(wallRatios);
}
BENCHMARK(BM_ShownRunAgainstCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The runs record what they install: in the benchmark's own folder.
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((Files().dir / "data").string()));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
