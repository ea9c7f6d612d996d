// The tick host's commands, read from a descriptor (its standard input) on
// the GUI thread as they come. Each runs from the event loop, as a timer's
// timeout does, so that one written while a box is open runs inside the
// box's loop as a tick of the real timer would. The one command is "tick":
// WalkClock::Tick. A line that is no command or too long for one, a line
// the input ends inside, or a failed read ends the reading, and `refused`
// is told why: the lines before it still run, none after it. The input's
// plain end only ends the reading.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <deque>
#include <functional>
#include <string>

#include "ControlLines.h"

namespace quelin4 {

class WalkClock;

class ControlInput final : public QObject {
 public:
  using Refused = std::function<void(const std::string& why)>;

  // `fd` stays open while this reads it; it is not closed here.
  ControlInput(int fd, WalkClock& clock, Refused refused, QObject* parent);

 private:
  void ReadAvailable();
  void RunNext();
  void Refuse(const std::string& why);

  int fd_;
  WalkClock& clock_;
  Refused refused_;
  ControlLines lines_;
  std::deque<std::string> pending_;  // read, not yet run
  QSocketNotifier readable_;
};

}  // namespace quelin4
