// Start-up probes: show a window, and once its first paint has been done
// print the monotonic clock in nanoseconds on standard output and leave.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "MonotonicClock.h"

class FirstPaint final : public QObject {
 public:
  explicit FirstPaint(QWidget& window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      watched->removeEventFilter(this);
      // After this paint and those of the children in the same pass.
      QTimer::singleShot(0, [] {
        std::printf("%lld\n", MonotonicNs());
        std::fflush(stdout);
        QApplication::quit();
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

inline int ShowUntilFirstPaint(QWidget& window) {
  FirstPaint probe(window);
  window.show();
  return QApplication::exec();
}
