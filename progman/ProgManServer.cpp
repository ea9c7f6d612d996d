#include "ProgManServer.h"

#include <sys/resource.h>
#include <sys/socket.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <utility>

#include "Answers.h"
#include "ClientConnection.h"
#include "FileDescriptor.h"
#include "PeerCredentials.h"

namespace progman {

namespace {

// Hands the memory that clients gone have freed back to the system: the allocator would
// otherwise keep it for clients that may never come.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace

ProgManServer::ProgManServer(MenuWriter writer, ServiceLimits limits,
                             SocketListener::AcceptFunction accept, QObject* parent)
    : QObject(parent),
      writer_(std::move(writer)),
      limits_(limits),
      listener_(limits.acceptRetry, std::move(accept)) {
  idleTimer_.setSingleShot(true);
  idleTimer_.setInterval(limits_.idle);
  connect(&idleTimer_, &QTimer::timeout, this, &ProgManServer::idle);
  connect(&listener_, &SocketListener::connection, this, &ProgManServer::Accept);
  connect(&listener_, &SocketListener::socketLost, this, [this] {
    emit socketLost();
    if (talking_ == 0) emit idle();
  });
}

std::string ProgManServer::RefusalAnswer(int maxClients) {
  return protocol::ErrorAnswer("ProgMan serves too many clients at once (" +
                               std::to_string(maxClients) + " at most); try again later");
}

int ProgManServer::ClientsWithinDescriptorLimit(int wanted) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
  const rlim_t room =
      limit.rlim_cur > kDescriptorsOfTheService ? limit.rlim_cur - kDescriptorsOfTheService : 1;
  return static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(std::max(wanted, 1)), room));
}

quelin::Status<> ProgManServer::Listen(const QString& socketPath) {
  quelin::Status<> listening = listener_.Listen(socketPath);
  if (listening) idleTimer_.start();
  return listening;
}

qsizetype ProgManServer::UnsentAnswerBytes() const {
  qsizetype total = 0;
  for (const ClientConnection* client : findChildren<ClientConnection*>())
    total += client->UnsentAnswerBytes();
  return total;
}

qsizetype ProgManServer::HeldInputBytes() const {
  qsizetype total = 0;
  for (const ClientConnection* client : findChildren<ClientConnection*>())
    total += client->HeldInputBytes();
  return total;
}

void ProgManServer::Accept(int fd) {
  quelin::FileDescriptor socket(fd);
  // Another account may reach the socket file through a directory we do not control:
  // only our own user is served.
  if (!protocol::PeerIsUser(socket.get(), limits_.peerUid)) return;
  if (clients_ >= limits_.maxClients) {
    // The line fits any empty socket buffer; then the connection ends.
    const std::string refusal = RefusalAnswer(limits_.maxClients) + '\n';
    [[maybe_unused]] const ssize_t sent =
        ::send(socket.get(), refusal.data(), refusal.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ++refused_;
    return;
  }
  ++clients_;
  ++served_;
  // A newcomer gets the whole idle time to say something.
  if (talking_ == 0) idleTimer_.start();
  auto* client =
      new ClientConnection(std::move(socket), writer_, {limits_.drain, limits_.quiet}, this);
  connect(client, &ClientConnection::turnWanted, this, [this, client] { turns_.Ask(client); });
  connect(client, &ClientConnection::talking, this, [this] {
    ++talking_;
    idleTimer_.stop();
  });
  connect(client, &ClientConnection::finished, this, [this, client] {
    client->deleteLater();
    ClientLeft(client->Talked());
  });
}

void ProgManServer::ClientLeft(bool talked) {
  --clients_;
  if (clients_ == 0) ReturnFreedMemory();
  if (!talked) return;  // the idle time goes on as it was
  if (--talking_ > 0) return;
  if (listener_.IsListening()) {
    idleTimer_.start();
  } else {
    emit idle();  // unreachable now: the last client that talked was the last there will be
  }
}

}  // namespace progman
