// The wait cursor for as long as a run lives, put back on every way out of it;
// a box lifts it while it waits for its answer, so the user is never shown
// an hourglass over a box that wants a click.
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace install {

class BusyCursor {
 public:
  BusyCursor() { Show(true); }
  ~BusyCursor() { Show(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

  // The arrow for as long as it lives, then the wait cursor again.
  class Lifted {
   public:
    explicit Lifted(BusyCursor& cursor) : cursor_(cursor) { cursor_.Show(false); }
    ~Lifted() { cursor_.Show(true); }
    Lifted(const Lifted&) = delete;
    Lifted& operator=(const Lifted&) = delete;

   private:
    BusyCursor& cursor_;
  };

 private:
  void Show(bool busy) {
    if (busy == shown_) return;
    if (busy) {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QGuiApplication::restoreOverrideCursor();
    }
    shown_ = busy;
  }

  bool shown_ = false;
};

}  // namespace install
