// The listening end of the service's local socket, owned by us rather than by a socket
// class that gives up on the first failed accept: running out of descriptors only pauses
// accepting, and a socket file removed or replaced by someone else is noticed.
#pragma once

#include <sys/types.h>

#include <QFileSystemWatcher>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "FileDescriptor.h"
#include "Result.h"

namespace progman {

class SocketListener final : public QObject {
  Q_OBJECT
 public:
  // accept(2) on the listening descriptor, giving a new non-blocking descriptor or -1 with
  // errno set; tests put in one that runs out of descriptors.
  using AcceptFunction = std::function<int(int listeningFd)>;
  static int AcceptNonBlocking(int listeningFd);

  SocketListener(std::chrono::milliseconds acceptRetry, AcceptFunction accept,
                 QObject* parent = nullptr);
  // Removes the socket file while it is still ours.
  ~SocketListener() override;

  // Listens on `path`. A file already there is replaced: the caller has made sure no
  // service answers on it.
  quelin::Status<> Listen(const QString& path);
  // Stops listening; the socket file is removed when it is still ours.
  void Close();
  bool IsListening() const { return fd_.valid(); }

 signals:
  void connection(int fd);  // a new connection; its receiver owns the descriptor
  // The socket file is gone or is another socket now: no client can reach us any more.
  void socketLost();

 private:
  void AcceptPending();
  void CheckSocketFile();
  bool SocketFileIsOurs() const;

  std::chrono::milliseconds acceptRetry_;
  AcceptFunction accept_;
  quelin::FileDescriptor fd_;
  QString path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer retryTimer_;  // accepting again once descriptors may be free
  QFileSystemWatcher watcher_;
};

}  // namespace progman
