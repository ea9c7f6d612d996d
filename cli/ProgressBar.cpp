#include "ProgressBar.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "Units.h"

namespace quelin {

const char* const kClearProgress = "\r\033[K";

namespace {

std::string Duration(double seconds) {
  const long whole = std::lround(std::max(seconds, 0.0));
  char text[32];
  if (whole >= kSecondsPerHour) {
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / kSecondsPerHour,
                  whole / kSecondsPerMinute % kMinutesPerHour, whole % kSecondsPerMinute);
  } else {
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / kSecondsPerMinute,
                  whole % kSecondsPerMinute);
  }
  return text;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string RenderProgress(std::uint64_t written, std::uint64_t total, double secondsLeft,
                           int barWidth) {
  const double done = total ? static_cast<double>(written) / static_cast<double>(total) : 1;
  const int filled = static_cast<int>(done * barWidth);
  char text[128];
  std::snprintf(text, sizeof text, "] %3d%%  %llu of %llu rows, %s left",
                static_cast<int>(done * kPercent), static_cast<unsigned long long>(written),
                static_cast<unsigned long long>(total), Duration(secondsLeft).c_str());
  // The end of the line is cleared of a longer frame before.
  return "\r[" + std::string(filled, '#') + std::string(barWidth - filled, '-') + text + "\033[K";
}

ProgressBar::ProgressBar(std::ostream& terminal, std::function<double()> now)
    : terminal_(terminal), now_(std::move(now)), start_(now_()) {}

void ProgressBar::RowsWritten(std::uint64_t written, std::uint64_t total) {
  const double now = now_();
  const double elapsed = now - start_;
  if (written == 0 || written >= total || elapsed < kShowAfterSeconds) return;
  const double secondsLeft =
      elapsed / static_cast<double>(written) * static_cast<double>(total - written);
  if (!shown_ && elapsed + secondsLeft < kLongTableSeconds) return;
  if (shown_ && now - lastFrame_ < kFrameSeconds) return;
  terminal_ << RenderProgress(written, total, secondsLeft, kBarWidth) << std::flush;
  shown_ = true;
  lastFrame_ = now;
}

void ProgressBar::Finished() {
  if (shown_) terminal_ << kClearProgress << std::flush;
  shown_ = false;
}

std::unique_ptr<TableProgress> ProgressOnTerminal(std::ostream& err) {
  if (!isatty(STDERR_FILENO)) return nullptr;
  return std::make_unique<ProgressBar>(err, SteadySeconds);
}

}  // namespace quelin
