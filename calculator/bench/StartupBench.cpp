// Runs programs that show a window in rounds, each once a round (the first
// of them turning from round to round), on a private Xvfb, and measures each
// run from the fork to the first drawing the X server is asked for
// (FirstDrawing.h), where a user sees the window, and the peak resident
// memory by then; it reports their medians and the spread of the time, and
// the first program's ratio to each of the others, the yardsticks: as the
// median over the rounds of the ratio within each round (the figure the
// goals judge, since a change in the machine's load touches one round's runs
// alike), and as the ratio of the medians.
//   startup_bench ROUNDS PROGRAM YARDSTICK...

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FirstDrawing.h"
#include "Median.h"
#include "VirtualDisplay.h"

namespace {

// Far beyond any start-up: a program that draws nothing by then is stuck.
constexpr std::chrono::milliseconds kFirstDrawingLimit{30'000};
constexpr std::chrono::milliseconds kWindowsGoneLimit{10'000};
constexpr double kNanosecondsPerMillisecond = 1e6;
constexpr const char* kPlatform = "xcb on Xvfb";

struct Run {
  double firstDrawingMs;
  long peakKiB;
  xcb_rectangle_t area;
};

std::string NameOf(const std::string& program) {
  return program.substr(program.find_last_of('/') + 1);
}

// One run of `program` until its first drawing, then ended; nullopt, with the
// reason on standard error, when it ends or stalls before drawing.
std::optional<Run> RunOnce(const std::string& program, FirstDrawing& screen) {
  std::string why;
  if (!screen.Forget(kWindowsGoneLimit, why)) {
    std::fprintf(stderr, "startup_bench: %s\n", why.c_str());
    return std::nullopt;
  }
  std::optional<bench::StartedChild> child = bench::StartedChild::Start({program}, why);
  if (!child) {
    std::fprintf(stderr, "startup_bench: %s\n", why.c_str());
    return std::nullopt;
  }
  const FirstDrawing::Outcome outcome =
      screen.WaitForDrawing(child->EndDescriptor(), kFirstDrawingLimit);
  const bench::StartedChild::Ending ending = child->Stop();
  switch (outcome.seen) {
    case FirstDrawing::Seen::Drawing:
      return Run{
          static_cast<double>(outcome.atNs - child->SpawnedNs()) / kNanosecondsPerMillisecond,
          ending.peakKiB, outcome.area};
    case FirstDrawing::Seen::ProgramEnded:
      std::fprintf(stderr, "startup_bench: %s ended (status %d) before it drew anything\n",
                   program.c_str(), ending.status);
      break;
    case FirstDrawing::Seen::TimedOut:
      std::fprintf(stderr, "startup_bench: %s drew nothing within %lld s\n", program.c_str(),
                   static_cast<long long>(kFirstDrawingLimit.count() / 1000));
      break;
    case FirstDrawing::Seen::ServerLost:
      std::fprintf(stderr, "startup_bench: the X server went away\n");
      break;
  }
  return std::nullopt;
}

struct Summary {
  std::string name;
  double medianMs, minMs, maxMs;
  long medianKiB;
  double pairedRatio;  // median over the rounds of the first program's time over this one's
};

std::optional<std::vector<Summary>> Measure(const std::vector<std::string>& programs, int rounds,
                                            FirstDrawing& screen) {
  const std::size_t count = programs.size();
  // Once each, not counted: the file cache warmed, and what each draws first shown.
  for (const std::string& program : programs) {
    const std::optional<Run> run = RunOnce(program, screen);
    if (!run) return std::nullopt;
    std::printf("  %-14s first drawing %ux%u at %d,%d\n", NameOf(program).c_str(), run->area.width,
                run->area.height, run->area.x, run->area.y);
  }
  std::vector<std::vector<double>> times(count);
  std::vector<std::vector<long>> memory(count);
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t p = (static_cast<std::size_t>(round) + k) % count;
      const std::optional<Run> run = RunOnce(programs[p], screen);
      if (!run) return std::nullopt;
      times[p].push_back(run->firstDrawingMs);
      memory[p].push_back(run->peakKiB);
    }
  }
  std::vector<Summary> summaries;
  for (std::size_t p = 0; p < count; ++p) {
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round)
      ratios.push_back(times[0][round] / times[p][round]);
    summaries.push_back({NameOf(programs[p]), bench::Median(times[p]),
                         *std::min_element(times[p].begin(), times[p].end()),
                         *std::max_element(times[p].begin(), times[p].end()),
                         bench::Median(memory[p]), bench::Median(ratios)});
  }
  return summaries;
}

// The figures as JSON in the form the other benchmarks write, for the
// summary table: NAME/first_paint in ms and NAME/peak_rss in KiB, each with
// the platform as its label; the first program's first_paint also carries,
// for each yardstick Y, its paired ratio as the counter paired_Y/first_paint.
bool WriteFigures(const char* path, const std::vector<Summary>& summaries) {
  FILE* out = std::fopen(path, "w");
  if (out == nullptr) return false;
  std::fprintf(out, "{\"benchmarks\": [\n");
  for (std::size_t i = 0; i < summaries.size(); ++i) {
    const Summary& s = summaries[i];
    std::fprintf(out,
                 "  {\"name\": \"%s/first_paint\", \"real_time\": %.3f, \"time_unit\": \"ms\", "
                 "\"label\": \"%s\"",
                 s.name.c_str(), s.medianMs, kPlatform);
    for (std::size_t y = 1; i == 0 && y < summaries.size(); ++y) {
      std::fprintf(out, ", \"paired_%s/first_paint\": %.4f", summaries[y].name.c_str(),
                   summaries[y].pairedRatio);
    }
    std::fprintf(out,
                 "},\n  {\"name\": \"%s/peak_rss\", \"real_time\": %ld, \"time_unit\": "
                 "\"KiB\", \"label\": \"%s\"}%s\n",
                 s.name.c_str(), s.medianKiB, kPlatform, i + 1 < summaries.size() ? "," : "");
  }
  std::fprintf(out, "]}\n");
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ROUNDS PROGRAM YARDSTICK...\n", argv[0]);
    return 2;
  }
  const int rounds = std::max(1, std::atoi(argv[1]));
  const std::vector<std::string> programs(argv + 2, argv + argc);

  // The first paint is what the X server draws: without one there is no figure.
  VirtualDisplay display;
  std::string why;
  const std::optional<std::string> name = display.Start(why);
  std::unique_ptr<FirstDrawing> screen = name ? FirstDrawing::Watch(*name, why) : nullptr;
  if (!screen) {
    std::fprintf(stderr, "startup_bench: no X server to measure on: %s\n", why.c_str());
    return 1;
  }
  setenv("DISPLAY", name->c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);

  std::printf("start-up to the first drawing on the X server, %s, %d rounds\n", kPlatform, rounds);
  const std::optional<std::vector<Summary>> measured = Measure(programs, rounds, *screen);
  if (!measured) return 1;
  const std::vector<Summary>& summaries = *measured;
  for (const Summary& s : summaries) {
    std::printf("  %-14s %7.1f ms median (%.1f-%.1f)  peak RSS %6ld KiB\n", s.name.c_str(),
                s.medianMs, s.minMs, s.maxMs, s.medianKiB);
  }
  // Whether each ratio meets its goal, the closing table of `make bench` says.
  const Summary& first = summaries.front();
  for (std::size_t i = 1; i < summaries.size(); ++i) {
    const Summary& yardstick = summaries[i];
    std::printf(
        "  %s against %s: x%.2f time, the median of the paired rounds (x%.2f the ratio of the "
        "medians), x%.2f memory\n",
        first.name.c_str(), yardstick.name.c_str(), yardstick.pairedRatio,
        first.medianMs / yardstick.medianMs,
        static_cast<double>(first.medianKiB) / yardstick.medianKiB);
  }
  // Where Google Benchmark programs write their JSON, so one runner serves all.
  if (const char* path = std::getenv("BENCHMARK_OUT"); path != nullptr && *path != '\0') {
    if (!WriteFigures(path, summaries)) {
      std::fprintf(stderr, "cannot write %s\n", path);
      return 1;
    }
  }
  return 0;
}
