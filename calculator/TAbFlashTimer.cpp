#include "TAbFlashTimer.h"

#include "TAbMiniTrend.h"

namespace quelin4 {

TAbFlashTimer::TAbFlashTimer(TAbMiniTrend& chart, QObject* parent)
    : QObject(parent), chart_(chart) {
  connect(&timer_, &QTimer::timeout, this, &TAbFlashTimer::Flash);
}

void TAbFlashTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled_) {
    timer_.stop();
    return;
  }
  timer_.start(chart_.StepInterval());
  Flash();
}

void TAbFlashTimer::Flash() {
  if (enabled_) chart_.Advance();
}

}  // namespace quelin4
