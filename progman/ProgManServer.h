#pragma once

// The service end of the conversation: a local socket server whose clients send
// NUL-terminated command texts and read one answer line per text.

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QTimer>
#include <chrono>

#include "CommandSession.h"
#include "MenuWriter.h"

class QLocalSocket;

namespace progman {

// One connected client: its own group context, its commands answered in order.
class ClientConnection final : public QObject {
  Q_OBJECT
 public:
  // The largest command text taken in; beyond it the text is refused, not cut.
  static constexpr qsizetype kMaxCommandBytes = 64 * 1024;

  ClientConnection(QLocalSocket* socket, const MenuWriter& writer, QObject* parent);

 signals:
  void finished();

 private:
  void ReadCommands();
  void Answer(const QString& answer);
  void Finish();

  QLocalSocket* socket_;  // child of this
  CommandSession session_;
  QByteArray pending_;
  bool discarding_ = false;  // skipping the rest of a refused, over-long text
  bool finished_ = false;
};

class ProgManServer final : public QObject {
  Q_OBJECT
 public:
  ProgManServer(MenuWriter writer, std::chrono::milliseconds idleLimit, QObject* parent = nullptr);

  // Error text, empty when listening.
  QString Listen(const QString& socketPath);

 signals:
  // No client for the idle limit: time to end.
  void idle();

 private:
  void AcceptClients();
  void ClientLeft();

  MenuWriter writer_;
  QLocalServer server_;
  QTimer idleTimer_;
  int clients_ = 0;
};

}  // namespace progman
