// Clients whose commands wait take turns, in the order they asked: one client's turn each
// time the event loop comes round, so that reading, accepting and the other clients go on
// in between, and one client's flood of commands keeps no one else waiting for long.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>

namespace progman {

class ClientConnection;

class TurnQueue final : public QObject {
 public:
  explicit TurnQueue(QObject* parent = nullptr);

  // Puts the client at the end of the queue unless it is waiting already.
  void Ask(ClientConnection* client);
  // Commands carried out in all turns so far.
  qint64 CommandsCarriedOut() const { return commands_; }

 private:
  void NextTurn();

  std::deque<QPointer<ClientConnection>> waiting_;
  QTimer turnTimer_;  // at once, once the event loop has had its round
  qint64 commands_ = 0;
};

}  // namespace progman
