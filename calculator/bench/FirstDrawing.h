// The X server's own account of what is drawn: a Damage object on the root
// window, which the server tells of every drawing into any window of the
// screen. With no other client drawing on the display, the first drawing
// after a program starts is its first paint as a user would see it: the
// pixels on the server, not the paint event inside the program.
#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class FirstDrawing {
 public:
  // Null, with the reason in `why`, when the display or its Damage
  // extension cannot be had.
  static std::unique_ptr<FirstDrawing> Watch(const std::string& display, std::string& why);
  ~FirstDrawing();
  FirstDrawing(const FirstDrawing&) = delete;
  FirstDrawing& operator=(const FirstDrawing&) = delete;

  // Waits until the screen holds no window but the root (the last program's
  // windows are gone, and the root repainted where they were), then forgets
  // every drawing so far. False, with the reason, when that takes longer
  // than `limit` or the server is lost.
  bool Forget(std::chrono::milliseconds limit, std::string& why);

  enum class Seen { Drawing, ProgramEnded, TimedOut, ServerLost };
  struct Outcome {
    Seen seen = Seen::TimedOut;
    long long atNs = 0;      // MonotonicNs() when the server told of the drawing
    xcb_rectangle_t area{};  // what was drawn first, in root coordinates
  };
  // Waits for the first drawing since Forget, or until `programEnd` (a
  // descriptor that becomes readable when the program ends) or `limit`.
  Outcome WaitForDrawing(int programEnd, std::chrono::milliseconds limit);

 private:
  FirstDrawing(xcb_connection_t* connection, xcb_window_t root, uint8_t notifyEvent);
  bool RoundTrip();
  // The first DamageNotify among the events at hand, if any.
  std::optional<Outcome> NextDrawing();

  xcb_connection_t* connection_;
  xcb_window_t root_;
  uint8_t notifyEvent_;  // the server's number for DamageNotify
  xcb_damage_damage_t damage_ = 0;
};
