/*
 * Each wake of the notifier reads one chunk, cuts it into lines and queues one RunNext per line,
 * so a tick runs from the event loop and not inside the read. lines_ keeps an unfinished line
 * between chunks, and pending_ keeps finished ones until their call comes. Refuse stops the
 * reading before it tells why.
 */
#include "ControlInput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "WalkClock.h"

namespace quelin4 {

namespace {

// How much one read takes: a few lines.
constexpr std::size_t kReadChunkBytes = 256;
const std::string kTick = "tick";

}  // namespace

ControlInput::ControlInput(int fd, WalkClock& clock, Refused refused, QObject* parent)
    : QObject(parent),
      fd_(fd),
      clock_(clock),
      refused_(std::move(refused)),
      readable_(fd, QSocketNotifier::Read) {
  connect(&readable_, &QSocketNotifier::activated, this, &ControlInput::ReadAvailable);
}

void ControlInput::ReadAvailable() {
  char chunk[kReadChunkBytes];
  ssize_t got = -1;
  do {
    got = ::read(fd_, chunk, sizeof chunk);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      Refuse(std::string("the commands cannot be read: ") + std::strerror(errno));
    }
    return;
  }
  if (got == 0) {
    // A descriptor at its end stays readable, so the notifier would fire without pause if left on.
    readable_.setEnabled(false);
    if (lines_.InsideLine()) Refuse("the commands ended inside a line");
    return;
  }
  std::vector<std::string> lines;
  const quelin::Status<> taken = lines_.Take(std::string_view(chunk, got), lines);
  for (std::string& line : lines) {
    pending_.push_back(std::move(line));
    QMetaObject::invokeMethod(this, &ControlInput::RunNext, Qt::QueuedConnection);
  }
  if (!taken) Refuse("the commands hold " + taken.error().message);
}

void ControlInput::RunNext() {
  if (pending_.empty()) return;  // dropped after a line that was no command
  const std::string line = std::move(pending_.front());
  // Off the queue before Tick(), since an event loop opened under it can run the next RunNext,
  // which must find the next line.
  pending_.pop_front();
  if (line != kTick) {
    pending_.clear();  // what came after it
    Refuse("\"" + line + "\" is no command; the one command is \"" + kTick + "\"");
    return;
  }
  clock_.Tick();
}

void ControlInput::Refuse(const std::string& why) {
  readable_.setEnabled(false);
  refused_(why);
}

}  // namespace quelin4
