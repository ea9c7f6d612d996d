#include "WalkClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "TAbFlashTimer.h"
#include "TForm1.h"

namespace quelin4 {

WalkClock::WalkClock(TForm1& form) : QObject(&form), form_(form) {
  // The application's filter, since the beat is the flash timer's own and
  // not to be changed from outside.
  QCoreApplication::instance()->installEventFilter(this);
}

bool WalkClock::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Timer) return false;
  const QObject* beat = &form_.AbFlashTimer1->Beat();
  return watched == form_.Timer2 || watched == beat;
}

void WalkClock::Tick() {
  // Button1Click starts the beat just before Timer2: in every interval of
  // Timer2 the beat falls due interval / step times, the last of them just
  // before Timer2's timeout, which sets the reading the next beat records.
  const QTimer& beat = form_.AbFlashTimer1->Beat();
  if (beat.isActive()) {
    const auto beats = form_.Timer2->intervalAsDuration() / beat.intervalAsDuration();
    for (auto left = beats; left > 0; --left) form_.AbFlashTimer1->Flash();
  }
  if (form_.Timer2->isActive()) form_.Timer2Timer();
}

}  // namespace quelin4
