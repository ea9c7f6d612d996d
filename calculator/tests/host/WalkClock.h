// The auto-time walk's clock in a test's hands. Timer2 and the chart's beat
// keep their state, started and stopped by the window as ever, but never
// time out by themselves: their timer events are dropped. Each Tick() is one
// interval of Timer2 as the two timers would have run it, so a walk moves
// only when, and as often as, the test says.
#pragma once

#include <QObject>

namespace quelin4 {

class TForm1;

class WalkClock final : public QObject {
 public:
  explicit WalkClock(TForm1& form);  // the window's child

  // The chart's beats that fall due in one interval of Timer2, then Timer2's
  // timeout, each only while its timer runs.
  void Tick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm1& form_;
};

}  // namespace quelin4
