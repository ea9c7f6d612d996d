#include "FirstDrawing.h"

#include <poll.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "Clocks.h"

namespace {

constexpr uint32_t kDamageMajorVersion = 1;
constexpr uint32_t kDamageMinorVersion = 1;
// How often the screen is asked whether the last program's windows are gone.
constexpr std::chrono::milliseconds kWindowsGonePoll{1};
// Set in an event's type when a client sent it (SendEvent).
constexpr uint8_t kSentEventFlag = 0x80;

// xcb's replies and events are malloc'ed, one free each.
template <typename T>
std::unique_ptr<T, decltype(&std::free)> Owned(T* reply) {
  return {reply, &std::free};
}

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

std::unique_ptr<FirstDrawing> FirstDrawing::Watch(const std::string& display, std::string& why) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    why = "cannot connect to the X server " + display;
    return nullptr;
  }
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
  if (extension == nullptr || extension->present == 0) {
    xcb_disconnect(connection);
    why = "the X server " + display + " has no Damage extension";
    return nullptr;
  }
  // The extension answers nothing before its version is agreed.
  const auto version = Owned(xcb_damage_query_version_reply(
      connection, xcb_damage_query_version(connection, kDamageMajorVersion, kDamageMinorVersion),
      nullptr));
  if (!version) {
    xcb_disconnect(connection);
    why = "the Damage extension of " + display + " did not answer";
    return nullptr;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  std::unique_ptr<FirstDrawing> watch(new FirstDrawing(
      connection, root, static_cast<uint8_t>(extension->first_event + XCB_DAMAGE_NOTIFY)));
  // The root's damage takes in every window inside it; told of the first
  // drawing with its bounds.
  watch->damage_ = xcb_generate_id(connection);
  xcb_damage_create(connection, watch->damage_, root, XCB_DAMAGE_REPORT_LEVEL_BOUNDING_BOX);
  if (!watch->RoundTrip()) {
    why = "the X server " + display + " refused a Damage object on its root window";
    return nullptr;
  }
  return watch;
}

FirstDrawing::FirstDrawing(xcb_connection_t* connection, xcb_window_t root, uint8_t notifyEvent)
    : connection_(connection), root_(root), notifyEvent_(notifyEvent) {}

FirstDrawing::~FirstDrawing() {
  xcb_disconnect(connection_);
}

bool FirstDrawing::RoundTrip() {
  return Owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)) !=
         nullptr;
}

bool FirstDrawing::Forget(std::chrono::milliseconds limit, std::string& why) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto tree =
        Owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) {
      why = "the X server went away";
      return false;
    }
    if (xcb_query_tree_children_length(tree.get()) == 0) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      why = "the windows of the last program stayed on the screen";
      return false;
    }
    std::this_thread::sleep_for(kWindowsGonePoll);
  }
  // The region to empty, then what was told before it is gone from the queue too.
  xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
  if (!RoundTrip()) {
    why = "the X server went away";
    return false;
  }
  while (const auto event = Owned(xcb_poll_for_event(connection_))) {
  }
  return true;
}

std::optional<FirstDrawing::Outcome> FirstDrawing::NextDrawing() {
  while (const auto event = Owned(xcb_poll_for_event(connection_))) {
    if ((event->response_type & ~kSentEventFlag) != notifyEvent_) continue;
    const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
    return Outcome{Seen::Drawing, MonotonicNs(), notify->area};
  }
  return std::nullopt;
}

FirstDrawing::Outcome FirstDrawing::WaitForDrawing(int programEnd,
                                                   std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (const std::optional<Outcome> drawn = NextDrawing()) return *drawn;
    if (xcb_connection_has_error(connection_) != 0) return {Seen::ServerLost};
    std::array<pollfd, 2> ready{
        {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {programEnd, POLLIN, 0}}};
    const int count = poll(ready.data(), ready.size(), MillisecondsLeft(deadline));
    if (count < 0 && errno != EINTR) return {Seen::ServerLost};
    if (count == 0) return {Seen::TimedOut};
    if ((ready[1].revents & POLLIN) != 0) {
      // What it drew before it ended is told before the answer to a request
      // made after that.
      if (!RoundTrip()) return {Seen::ServerLost};
      if (const std::optional<Outcome> drawn = NextDrawing()) return *drawn;
      return {Seen::ProgramEnded};
    }
  }
}
