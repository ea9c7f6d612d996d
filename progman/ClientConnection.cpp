#include "ClientConnection.h"

#include <sys/socket.h>

#include <cerrno>
#include <string>
#include <utility>

#include "Answers.h"
#include "Utf8.h"

namespace progman {

namespace {

using Clock = std::chrono::steady_clock;

// How much is read from the socket at a time.
constexpr qsizetype kReadChunkBytes = 16 * 1024;

// Ends a long answer line early, at a character's start, and says so.
constexpr std::string_view kCutMark = "\u2026";  // …

const std::string kTooLong = protocol::ErrorAnswer("the command text is too long");

}  // namespace

ClientConnection::ClientConnection(quelin::FileDescriptor fd, const MenuWriter& writer,
                                   Limits limits, QObject* parent)
    : QObject(parent),
      fd_(std::move(fd)),
      session_(writer),
      readable_(fd_.get(), QSocketNotifier::Read),
      writable_(fd_.get(), QSocketNotifier::Write),
      quietLimit_(limits.quiet) {
  writable_.setEnabled(false);
  drainTimer_.setSingleShot(true);
  drainTimer_.setInterval(limits.drain);
  quietTimer_.setSingleShot(true);
  quietTimer_.setInterval(limits.quiet);
  connect(&readable_, &QSocketNotifier::activated, this, &ClientConnection::ReadInput);
  connect(&writable_, &QSocketNotifier::activated, this, [this] {
    SendAnswers();
    UpdateWaits();
  });
  connect(&drainTimer_, &QTimer::timeout, this, &ClientConnection::Finish);
  connect(&quietTimer_, &QTimer::timeout, this, &ClientConnection::EndQuietConversation);
  quietTimer_.start();
}

bool ClientConnection::Stalled() const {
  return !outputBroken_ && outbox_.size() > kMaxUnsentAnswerBytes;
}

bool ClientConnection::HasCompleteText() const {
  return inbox_.indexOf('\0', inboxStart_) >= 0;
}

bool ClientConnection::WantsTurn() const {
  return !finished_ && !Stalled() && (session_.Busy() || HasCompleteText());
}

void ClientConnection::ReadInput() {
  // What came already is enough to go on with.
  if (finished_ || WantsTurn()) return;
  char chunk[kReadChunkBytes];
  ssize_t got = -1;
  do {
    got = ::recv(fd_.get(), chunk, sizeof chunk, 0);
  } while (got < 0 && errno == EINTR);
  if (got > 0) inbox_.append(chunk, got);
  // A reset after the client closed comes only after all it sent has been read.
  if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) inputEnded_ = true;
  if (!HasCompleteText()) {
    if (!discarding_ && HeldInputBytes() > kMaxCommandBytes) {
      Answer(kTooLong);
      discarding_ = true;
    }
    if (discarding_) {  // up to the end of the text, which is still to come
      inbox_.clear();
      inboxStart_ = 0;
    }
  } else if (!talked_) {
    talked_ = true;
    emit talking();
  }
  SendAnswers();
  UpdateWaits();
}

int ClientConnection::TakeTurn() {
  const Clock::time_point end = Clock::now() + kTurnBudget;
  int commands = 0;
  while (WantsTurn()) {
    if (session_.Busy()) {
      if (const std::optional<std::string> answer = session_.CarryOutNext()) Answer(*answer);
      ++commands;
    } else {
      BeginNextText();
    }
    if (commands >= kCommandsPerTurn || Clock::now() >= end) break;
  }
  if (!HasCompleteText()) ReleaseTakenInput();
  SendAnswers();
  UpdateWaits();
  return commands;
}

void ClientConnection::BeginNextText() {
  const qsizetype end = inbox_.indexOf('\0', inboxStart_);
  if (end < 0) return;
  const QByteArrayView bytes = QByteArrayView(inbox_).sliced(inboxStart_, end - inboxStart_);
  inboxStart_ = end + 1;
  if (std::exchange(discarding_, false)) return;  // its answer has been given already
  if (bytes.size() > kMaxCommandBytes) {
    Answer(kTooLong);
    return;
  }
  const std::optional<std::string> refused =
      session_.Begin(std::string_view(bytes.data(), bytes.size()));
  if (refused) Answer(*refused);
}

void ClientConnection::ReleaseTakenInput() {
  if (inboxStart_ == 0) return;  // nothing taken since
  // What is left, the start of the next text, moves to a buffer of its own size.
  inbox_ = inboxStart_ < inbox_.size() ? inbox_.sliced(inboxStart_) : QByteArray();
  inboxStart_ = 0;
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
    }
  }
  if (outbox_.isEmpty() || outputBroken_) outbox_.clear();  // and its memory with it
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
  if (finished_) return;
  const bool stalled = Stalled();
  const bool wantsTurn = WantsTurn();
  readable_.setEnabled(!inputEnded_ && !stalled && !wantsTurn);
  writable_.setEnabled(!outbox_.isEmpty() && !outputBroken_);
  if (!stalled) {
    drainTimer_.stop();
  } else if (!drainTimer_.isActive()) {
    drainTimer_.start();
  }
  // With nothing in hand the client only holds a place: it has so long to send a text.
  if (stalled || wantsTurn) {
    quietTimer_.stop();
  } else if (!quietTimer_.isActive()) {
    quietTimer_.start();
  }
  // Every complete text has been carried out and every answer handed over.
  if (inputEnded_ && !wantsTurn && !stalled && (outbox_.isEmpty() || outputBroken_)) {
    Finish();
  } else if (wantsTurn) {
    emit turnWanted();
  }
}

void ClientConnection::EndQuietConversation() {
  Answer(protocol::ErrorAnswer("no complete command text came for " +
                               std::to_string(quietLimit_.count()) +
                               " ms; the conversation is ended"));
  SendAnswers();
  Finish();
}

void ClientConnection::Finish() {
  if (finished_) return;
  finished_ = true;
  readable_.setEnabled(false);
  writable_.setEnabled(false);
  drainTimer_.stop();
  quietTimer_.stop();
  fd_.reset();
  // Its buffers go now, not only when the object does.
  inbox_ = QByteArray();
  inboxStart_ = 0;
  outbox_ = QByteArray();
  emit finished();
}

}  // namespace progman
