#include "ProgManServer.h"

#include <QLocalSocket>
#include <QStringDecoder>
#include <utility>

namespace progman {

ClientConnection::ClientConnection(QLocalSocket* socket, const MenuWriter& writer, QObject* parent)
    : QObject(parent), socket_(socket), session_(writer) {
  socket_->setParent(this);
  // Qt reads no further ahead than one command text, whatever the client sends.
  socket_->setReadBufferSize(kMaxCommandBytes);
  connect(socket_, &QLocalSocket::readyRead, this, &ClientConnection::ReadCommands);
  connect(socket_, &QLocalSocket::disconnected, this, &ClientConnection::Finish);
  ReadCommands();  // what arrived before we were listening to the socket
  if (socket_->state() == QLocalSocket::UnconnectedState)
    QMetaObject::invokeMethod(this, &ClientConnection::Finish, Qt::QueuedConnection);
}

void ClientConnection::Finish() {
  if (finished_) return;
  finished_ = true;
  // A client may hang up right after its last command: carry out what it sent.
  ReadCommands();
  emit finished();
}

void ClientConnection::Answer(const QString& answer) {
  if (socket_->state() != QLocalSocket::ConnectedState) return;
  socket_->write(answer.toUtf8() + '\n');
  socket_->flush();
}

void ClientConnection::ReadCommands() {
  pending_.append(socket_->readAll());
  qsizetype start = 0;
  for (qsizetype end = pending_.indexOf('\0'); end >= 0; end = pending_.indexOf('\0', start)) {
    const QByteArray bytes = pending_.mid(start, end - start);
    start = end + 1;
    if (discarding_) {
      discarding_ = false;  // its answer has been given already
      continue;
    }
    if (bytes.size() > kMaxCommandBytes) {
      Answer(QStringLiteral("ERROR the command text is too long"));
      continue;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Answer(decoder.hasError() ? QStringLiteral("ERROR the command text is not valid UTF-8")
                              : session_.Execute(text));
  }
  pending_.remove(0, start);
  if (pending_.size() > kMaxCommandBytes) {
    if (!discarding_) Answer(QStringLiteral("ERROR the command text is too long"));
    discarding_ = true;
    pending_.clear();
  }
}

ProgManServer::ProgManServer(MenuWriter writer, std::chrono::milliseconds idleLimit,
                             QObject* parent)
    : QObject(parent), writer_(std::move(writer)) {
  idleTimer_.setSingleShot(true);
  idleTimer_.setInterval(idleLimit);
  connect(&idleTimer_, &QTimer::timeout, this, &ProgManServer::idle);
  connect(&server_, &QLocalServer::newConnection, this, &ProgManServer::AcceptClients);
  // Only the user who runs the service may talk to it.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
}

QString ProgManServer::Listen(const QString& socketPath) {
  // A socket file left by a service that ended without cleaning up blocks listening; the
  // caller has made sure no service answers on it.
  QLocalServer::removeServer(socketPath);
  if (!server_.listen(socketPath))
    return QStringLiteral("cannot listen on %1: %2").arg(socketPath, server_.errorString());
  idleTimer_.start();
  return {};
}

void ProgManServer::AcceptClients() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    ++clients_;
    idleTimer_.stop();
    auto* client = new ClientConnection(socket, writer_, this);
    connect(client, &ClientConnection::finished, this, [this, client] {
      client->deleteLater();
      ClientLeft();
    });
  }
}

void ProgManServer::ClientLeft() {
  if (--clients_ == 0) idleTimer_.start();
}

}  // namespace progman
