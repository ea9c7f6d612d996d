#include "SocketListener.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <utility>

namespace progman {

namespace {

// Connections the kernel holds for us while we are busy or out of descriptors.
constexpr int kListenBacklog = 64;
// Only the user may connect; the peer check is the real guard.
constexpr mode_t kSocketMode = 0600;

quelin::Error SystemError(const QString& what, const QString& path) {
  return quelin::Fail(QStringLiteral("cannot %1 %2: %3")
                          .arg(what, path, QString::fromLocal8Bit(std::strerror(errno)))
                          .toStdString());
}

}  // namespace

int SocketListener::AcceptNonBlocking(int listeningFd) {
  return ::accept4(listeningFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

SocketListener::SocketListener(std::chrono::milliseconds acceptRetry, AcceptFunction accept,
                               QObject* parent)
    : QObject(parent), acceptRetry_(acceptRetry), accept_(std::move(accept)) {
  retryTimer_.setSingleShot(true);
  connect(&retryTimer_, &QTimer::timeout, this, [this] {
    if (notifier_) notifier_->setEnabled(true);
    AcceptPending();
  });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &SocketListener::CheckSocketFile);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SocketListener::CheckSocketFile);
}

SocketListener::~SocketListener() {
  Close();
}

quelin::Status<> SocketListener::Listen(const QString& path) {
  Close();
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
    return quelin::Fail(QStringLiteral("cannot listen on %1: the path is too long for a socket")
                            .arg(path)
                            .toStdString());
  std::memcpy(address.sun_path, name.constData(), name.size());

  quelin::FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return SystemError(QStringLiteral("make a socket for"), path);
  // A file left by a service that ended without cleaning up blocks binding.
  if (::unlink(name.constData()) != 0 && errno != ENOENT)
    return SystemError(QStringLiteral("remove the old socket"), path);
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return SystemError(QStringLiteral("listen on"), path);
  struct stat info {};
  if (::chmod(name.constData(), kSocketMode) != 0 || ::lstat(name.constData(), &info) != 0 ||
      ::listen(fd.get(), kListenBacklog) != 0) {
    quelin::Error error = SystemError(QStringLiteral("listen on"), path);
    ::unlink(name.constData());
    return error;
  }
  fd_ = std::move(fd);
  path_ = path;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  notifier_ = std::make_unique<QSocketNotifier>(fd_.get(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &SocketListener::AcceptPending);
  watcher_.addPath(path);
  watcher_.addPath(QFileInfo(path).absolutePath());
  return quelin::Done{};
}

void SocketListener::Close() {
  if (!fd_.valid()) return;
  retryTimer_.stop();
  notifier_.reset();
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  // Never remove a socket that a newer service has put in our place.
  if (SocketFileIsOurs()) ::unlink(QFile::encodeName(path_).constData());
  fd_.reset();
}

bool SocketListener::SocketFileIsOurs() const {
  struct stat info {};
  return ::lstat(QFile::encodeName(path_).constData(), &info) == 0 && info.st_dev == device_ &&
         info.st_ino == inode_;
}

void SocketListener::CheckSocketFile() {
  if (!fd_.valid() || SocketFileIsOurs()) return;
  Close();
  emit socketLost();
}

void SocketListener::AcceptPending() {
  while (fd_.valid()) {
    const int connected = accept_(fd_.get());
    if (connected >= 0) {
      emit connection(connected);
      continue;
    }
    if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
      // The pending connection would wake us at once again: wait for descriptors instead.
      if (notifier_) notifier_->setEnabled(false);
      retryTimer_.start(acceptRetry_);
      // A crowded process may also have missed the removal of its socket file.
      CheckSocketFile();
    }
    return;  // EAGAIN: nothing more to take
  }
}

}  // namespace progman
