#include "RunTable.h"

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FormSetting.h"
#include "ProgramEntry.h"
#include "ProgressBar.h"
#include "TableArguments.h"
#include "TableRows.h"
#include "TableWriter.h"

namespace quelin {

namespace {

constexpr const char* kWriteFailed = "quelin: cannot write the table";

// The stream, each failure with the system's reason.
class StreamSink final : public TableSink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}

  Status<> Write(std::string_view bytes) override {
    errno = 0;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_) return Failure();
    return Done{};
  }

  Status<> Flush() {
    errno = 0;
    out_.flush();
    if (!out_) return Failure();
    return Done{};
  }

  bool ReaderLeft() const { return readerLeft_; }

 private:
  Error Failure() {
    readerLeft_ = errno == EPIPE;
    return Fail(kWriteFailed, errno ? std::strerror(errno) : "the output refused the rows");
  }

  std::ostream& out_;
  bool readerLeft_ = false;
};

// SIGINT held back while the table is written (in every thread that
// makes rows too, as they start after it), and looked for between chunks:
// so Ctrl+C ends the table at a row's end, never in the middle of one. A
// SIGINT the process ignores stays ignored.
class HeldInterrupt {
 public:
  HeldInterrupt() {
    sigemptyset(&interrupt_);
    sigaddset(&interrupt_, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt_, &previous_);
  }
  ~HeldInterrupt() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  HeldInterrupt(const HeldInterrupt&) = delete;
  HeldInterrupt& operator=(const HeldInterrupt&) = delete;

  // Whether one has come, taken from the pending signals once it has.
  bool Arrived() {
    if (!arrived_) {
      const timespec now{};
      arrived_ = sigtimedwait(&interrupt_, nullptr, &now) == SIGINT;
    }
    return arrived_;
  }

 private:
  sigset_t interrupt_{};
  sigset_t previous_{};
  bool arrived_ = false;
};

// The rows of the figures asked for, with local_time first in a zone: a
// form whose single-instant --csv row is a TableRows is chosen here.
std::unique_ptr<TableRows> RowsOf(const CommandLine& line, const CivilClock& clock,
                                  std::vector<std::string>& messages) {
  std::unique_ptr<TableRows> rows = MakeFigureRows(line.method == Method::Precise);
  if (line.at) {
    const Result<ephemeris::precise::GroundPlace, Refusal> place =
        ReadGroundPlace(line.at->latitude, line.at->longitude);
    for (const std::string& message : MessagesOf(place)) messages.push_back(message);
    // A refused place still has the rows' years, for the span's messages.
    rows = MakeSightRows(place ? *place : ephemeris::precise::GroundPlace{});
  }
  if (clock.IsUniversal()) return rows;
  return WithLocalTime(std::move(rows), clock);
}

}  // namespace

int RunTable(const CommandLine& line, std::ostream& out, std::ostream& err) {
  // The place's messages, then the span's, then the zone's.
  std::vector<std::string> zoneMessages;
  const std::optional<CivilClock> zone = ClockOf(line, zoneMessages);
  const CivilClock clock = zone.value_or(CivilClock::Universal());
  std::vector<std::string> messages;
  const std::unique_ptr<TableRows> rows = RowsOf(line, clock, messages);
  const Result<TableSpan, Refusal> span =
      ReadTableSpan(line.fields[0], line.fields[1], line.fields[2], clock, rows->Years());
  for (std::string& message : MessagesOf(span)) messages.push_back(std::move(message));
  messages.insert(messages.end(), zoneMessages.begin(), zoneMessages.end());
  if (!messages.empty()) return Refuse(messages, err);

  StreamSink sink(out);
  const std::unique_ptr<TableProgress> progress = ProgressOnTerminal(err);
  HeldInterrupt interrupt;
  Status<> written = WriteTable(*span, *rows, sink,
                                {UsableCores(), TableWork{}.rowsPerChunk, progress.get(),
                                 [&interrupt] { return interrupt.Arrived(); }});
  if (written) written = sink.Flush();
  if (written) return interrupt.Arrived() ? kExitInterrupted : kExitSuccess;
  // A reader that left (`| head`) has what it wanted: no message, and the
  // status a shell shows for a closed pipe.
  if (sink.ReaderLeft()) return kExitClosedPipe;
  err << written.error().message << ": " << written.error().detail << '\n';
  return kExitRefused;
}

}  // namespace quelin
