// One connected client of the service: its command texts carried out in order, one answer
// line each, with what it may cost us bounded whatever the client does. Its commands are
// carried out in turns the service hands out, a few at a time, so that no client keeps the
// others waiting.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <string_view>

#include "CommandSession.h"
#include "FileDescriptor.h"
#include "MenuWriter.h"

namespace progman {

class ClientConnection final : public QObject {
  Q_OBJECT
 public:
  // The largest command text taken in; beyond it the text is refused, not cut.
  static constexpr qsizetype kMaxCommandBytes = 64 * 1024;
  // While more answers than this wait for a client that does not read, its commands wait
  // too, so a client that only sends cannot make us hold its answers without end.
  static constexpr qsizetype kMaxUnsentAnswerBytes = 4 * 1024;
  // The longest answer line in bytes, before its cut mark: the installer takes no longer ones.
  static constexpr qsizetype kMaxAnswerBytes = 1000;
  // One turn carries out at most this many commands, and none after kTurnBudget has passed:
  // a command that writes the menu takes a few milliseconds.
  static constexpr int kCommandsPerTurn = 4;
  static constexpr std::chrono::microseconds kTurnBudget{2000};

  struct Limits {
    std::chrono::milliseconds drain;  // answers left unread this long: the client is cut off
    std::chrono::milliseconds quiet;  // no complete command text in hand this long: cut off
  };

  // `fd`: the connected, non-blocking socket.
  ClientConnection(quelin::FileDescriptor fd, const MenuWriter& writer, Limits limits,
                   QObject* parent);

  // Commands of this client wait to be carried out.
  bool WantsTurn() const;
  // Carries out what waits, within one turn's bounds; the number of commands carried out.
  int TakeTurn();

  qsizetype UnsentAnswerBytes() const { return outbox_.size(); }
  // Bytes received and not yet carried out.
  qsizetype HeldInputBytes() const { return inbox_.size() - inboxStart_; }
  // Stopped taking commands until its answers drain.
  bool Stalled() const;
  // It has sent a complete command text.
  bool Talked() const { return talked_; }

 signals:
  // It had nothing to carry out, and now it has.
  void turnWanted();
  // Its first complete command text has come.
  void talking();
  void finished();

 private:
  void ReadInput();
  void SendAnswers();
  bool HasCompleteText() const;
  void BeginNextText();
  void ReleaseTakenInput();
  void Answer(std::string_view answer);
  void UpdateWaits();
  void EndQuietConversation();
  void Finish();

  quelin::FileDescriptor fd_;
  CommandSession session_;
  QSocketNotifier readable_;
  QSocketNotifier writable_;
  QTimer drainTimer_;
  QTimer quietTimer_;
  std::chrono::milliseconds quietLimit_;
  QByteArray inbox_;           // received: the start of a text, or texts waiting for turns
  qsizetype inboxStart_ = 0;   // where in `inbox_` the texts not yet taken start
  QByteArray outbox_;          // answers not yet sent
  bool inputEnded_ = false;    // the client will send nothing more
  bool outputBroken_ = false;  // the client cannot take answers any more
  bool discarding_ = false;    // skipping the rest of a refused, over-long text
  bool talked_ = false;
  bool finished_ = false;
};

}  // namespace progman
