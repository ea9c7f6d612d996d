// One connected client of the service: its command texts carried out in order, one answer
// line each, with what it may cost us bounded whatever the client does.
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

  // `fd`: the connected, non-blocking socket. A client that leaves answers unread for
  // `drainLimit` is cut off.
  ClientConnection(quelin::FileDescriptor fd, const MenuWriter& writer,
                   std::chrono::milliseconds drainLimit, QObject* parent);

  qsizetype UnsentAnswerBytes() const { return outbox_.size(); }
  // Stopped taking commands until its answers drain.
  bool Stalled() const;

 signals:
  void finished();

 private:
  void ReadInput();
  void SendAnswers();
  void CarryOutCommands();
  bool CarryOutOne();  // false when no complete text waits
  void Answer(std::string_view answer);
  void UpdateWaits();
  void Finish();

  quelin::FileDescriptor fd_;
  CommandSession session_;
  QSocketNotifier readable_;
  QSocketNotifier writable_;
  QTimer drainTimer_;
  QByteArray inbox_;           // received: at most one text and a read not yet carried out
  qsizetype inboxStart_ = 0;   // where in `inbox_` the texts not carried out start
  QByteArray outbox_;          // answers not yet sent
  bool inputEnded_ = false;    // the client will send nothing more
  bool outputBroken_ = false;  // the client cannot take answers any more
  bool discarding_ = false;    // skipping the rest of a refused, over-long text
  bool finished_ = false;
};

}  // namespace progman
