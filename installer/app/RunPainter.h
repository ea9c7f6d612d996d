// Keeps a window painted while a long handler holds the GUI thread: window
// system events that are not user input (exposure, mapping, the window
// manager's) are processed and the window is repainted, at most once per
// interval inside a copy and at once when the handler asks.
#pragma once

#include <QWidget>
#include <chrono>

namespace install {

class RunPainter {
 public:
  using Clock = std::chrono::steady_clock;
  // Often enough for a moving bar; rare enough to cost nothing next to copying.
  static constexpr std::chrono::milliseconds kDefaultInterval{100};

  explicit RunPainter(QWidget& window) : window_(window) {}

  // 0: a paint is always due.
  void SetInterval(std::chrono::milliseconds interval) { interval_ = interval; }

  // Whether the interval has passed since the last paint; cheap.
  bool Due() const { return Clock::now() - lastPaint_ >= interval_; }
  void PaintNow();

 private:
  QWidget& window_;
  std::chrono::milliseconds interval_ = kDefaultInterval;
  Clock::time_point lastPaint_{};
};

}  // namespace install
