// Drives a strip chart's time axis: while enabled, it steps the chart at the
// pace the chart's TimeScale gives; while disabled the chart stands still.
#pragma once

#include <QObject>
#include <QTimer>

namespace quelin4 {

class TAbMiniTrend;

class TAbFlashTimer final : public QObject {
 public:
  TAbFlashTimer(TAbMiniTrend& chart, QObject* parent);

  bool Enabled() const { return enabled_; }
  // Enabling steps the chart at once, so the trace starts without waiting a
  // whole interval, then every interval.
  void SetEnabled(bool enabled);
  // One beat of the timer; does nothing while disabled.
  void Flash();
  const QTimer& Beat() const { return timer_; }

 private:
  TAbMiniTrend& chart_;
  QTimer timer_;
  bool enabled_ = false;
};

}  // namespace quelin4
