#include "ClientConnection.h"

#include <sys/socket.h>

#include <cerrno>
#include <string>
#include <utility>

#include "Answers.h"
#include "Utf8.h"

namespace progman {

namespace {

// How much is read from the socket at a time.
constexpr qsizetype kReadChunkBytes = 16 * 1024;

// Ends a long answer line early, at a character's start, and says so.
constexpr std::string_view kCutMark = "\u2026";  // …

}  // namespace

ClientConnection::ClientConnection(quelin::FileDescriptor fd, const MenuWriter& writer,
                                   std::chrono::milliseconds drainLimit, QObject* parent)
    : QObject(parent),
      fd_(std::move(fd)),
      session_(writer),
      readable_(fd_.get(), QSocketNotifier::Read),
      writable_(fd_.get(), QSocketNotifier::Write) {
  writable_.setEnabled(false);
  drainTimer_.setSingleShot(true);
  drainTimer_.setInterval(drainLimit);
  connect(&readable_, &QSocketNotifier::activated, this, &ClientConnection::ReadInput);
  connect(&writable_, &QSocketNotifier::activated, this, &ClientConnection::CarryOutCommands);
  connect(&drainTimer_, &QTimer::timeout, this, &ClientConnection::Finish);
}

bool ClientConnection::Stalled() const {
  return !outputBroken_ && outbox_.size() > kMaxUnsentAnswerBytes;
}

void ClientConnection::ReadInput() {
  inbox_.remove(0, std::exchange(inboxStart_, 0));  // what has been carried out
  const qsizetype start = inbox_.size();
  inbox_.resize(start + kReadChunkBytes);
  ssize_t got = -1;
  do {
    got = ::recv(fd_.get(), inbox_.data() + start, kReadChunkBytes, 0);
  } while (got < 0 && errno == EINTR);
  inbox_.resize(start + std::max<ssize_t>(got, 0));
  // A reset after the client closed comes only after all it sent has been read.
  if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) inputEnded_ = true;
  CarryOutCommands();
}

void ClientConnection::SendAnswers() {
  while (!outbox_.isEmpty() && !outputBroken_) {
    const ssize_t sent =
        ::send(fd_.get(), outbox_.constData(), outbox_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      outbox_.remove(0, sent);
    } else if (sent == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else if (errno != EINTR) {
      // The client has gone: its commands are still carried out, unanswered.
      outputBroken_ = true;
      outbox_.clear();
    }
  }
}

void ClientConnection::CarryOutCommands() {
  for (;;) {
    while (!finished_ && !Stalled() && CarryOutOne()) {
    }
    if (finished_) return;
    if (inbox_.indexOf('\0', inboxStart_) < 0) {
      if (!discarding_ && inbox_.size() - inboxStart_ > kMaxCommandBytes) {
        Answer(protocol::ErrorAnswer("the command text is too long"));
        discarding_ = true;
      }
      if (discarding_) {
        inbox_.clear();  // up to the end of the text, which is still to come
        inboxStart_ = 0;
      }
    }
    const bool wasStalled = Stalled();
    SendAnswers();
    // Sending made room, or found the client gone: the waiting commands go on.
    if (!wasStalled || Stalled()) break;
  }
  UpdateWaits();
}

bool ClientConnection::CarryOutOne() {
  const qsizetype end = inbox_.indexOf('\0', inboxStart_);
  if (end < 0) return false;
  const QByteArrayView bytes = QByteArrayView(inbox_).sliced(inboxStart_, end - inboxStart_);
  inboxStart_ = end + 1;
  if (std::exchange(discarding_, false)) return true;  // its answer has been given already
  Answer(bytes.size() > kMaxCommandBytes
             ? protocol::ErrorAnswer("the command text is too long")
             : session_.Execute(std::string_view(bytes.data(), bytes.size())));
  return true;
}

void ClientConnection::Answer(std::string_view answer) {
  if (outputBroken_) return;
  if (answer.size() <= static_cast<std::size_t>(kMaxAnswerBytes)) {
    outbox_.append(answer.data(), static_cast<qsizetype>(answer.size()));
  } else {
    std::size_t cut = kMaxAnswerBytes;
    while (cut > 0 && quelin::utf8::IsContinuationByte(static_cast<unsigned char>(answer[cut])))
      --cut;
    outbox_.append(answer.data(), static_cast<qsizetype>(cut))
        .append(kCutMark.data(), static_cast<qsizetype>(kCutMark.size()));
  }
  outbox_.append('\n');
}

void ClientConnection::UpdateWaits() {
  const bool stalled = Stalled();
  readable_.setEnabled(!inputEnded_ && !stalled);
  writable_.setEnabled(!outbox_.isEmpty() && !outputBroken_);
  if (!stalled) {
    drainTimer_.stop();
  } else if (!drainTimer_.isActive()) {
    drainTimer_.start();
  }
  // Every complete text has been carried out and every answer handed over.
  if (inputEnded_ && !stalled && (outbox_.isEmpty() || outputBroken_)) Finish();
}

void ClientConnection::Finish() {
  if (finished_) return;
  finished_ = true;
  readable_.setEnabled(false);
  writable_.setEnabled(false);
  drainTimer_.stop();
  fd_.reset();
  emit finished();
}

}  // namespace progman
