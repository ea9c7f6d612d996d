#include "ProgManLink.h"

#include <poll.h>
#include <sys/socket.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <utility>

#include "Answers.h"
#include "PeerCredentials.h"
#include "ServiceSocket.h"

namespace progman_link {

namespace {

// Pause between connect attempts while a freshly started service sets up its socket.
constexpr unsigned long kConnectRetryPauseMs = 20;
// How long a connect attempt may take; a local socket answers at once or not at all.
constexpr int kConnectAttemptMs = 1000;
// How long an execute that asks to wait may wait for its command to be handed over.
constexpr int kHandOverWaitMs = 1000;
// How long closing may take to hand over what is still buffered.
constexpr int kCloseFlushMs = 2000;
// Answers are short lines; more unread text than this is not from the service we expect.
constexpr qsizetype kMaxAnswerBytes = 4096;
// What a service program that could not start says is a line or two.
constexpr qint64 kMaxStartReportBytes = 4096;

Acknowledgement ParseAnswer(const QByteArray& line) {
  const progman::protocol::Answer answer =
      progman::protocol::ReadAnswer(std::string_view(line.constData(), line.size()));
  return {answer.ok, QString::fromStdString(answer.reason)};
}

// The last complete line is what the service said as it ended the conversation.
QString PartingReason(const QByteArray& received) {
  const qsizetype end = received.lastIndexOf('\n');
  if (end < 0) return {};
  const qsizetype start = end == 0 ? 0 : received.lastIndexOf('\n', end - 1) + 1;
  return ParseAnswer(received.sliced(start, end - start)).reason;
}

int RemainingMs(const QDeadlineTimer& deadline) {
  return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

// Why the service program said it could not start: its last line "<service>: <reason>" on
// its error output (other programs' warnings there do not count). Empty while it has said
// nothing of the kind.
QString StartFailure(QFile& errorLog, const QString& service) {
  if (!errorLog.seek(0)) return {};
  const QString prefix = service + QStringLiteral(": ");
  QString reason;
  for (const QString& line : QString::fromUtf8(errorLog.read(kMaxStartReportBytes)).split(u'\n')) {
    if (line.startsWith(prefix)) reason = line.sliced(prefix.size()).trimmed();
  }
  return reason;
}

}  // namespace

QString ProgManServiceName() {
  return QString::fromUtf8(progman::protocol::kServiceName.data(),
                           static_cast<qsizetype>(progman::protocol::kServiceName.size()));
}

TDdeClientConv::TDdeClientConv(QString service, QString topic, QStringList programDirs,
                               QObject* parent)
    : QObject(parent),
      service_(std::move(service)),
      topic_(std::move(topic)),
      programDirs_(std::move(programDirs)) {}

TDdeClientConv::~TDdeClientConv() {
  if (IsOpen()) CloseLink();
}

quelin::Result<QString> TDdeClientConv::SocketPathFor(const QString& service) {
  const quelin::Result<std::string> path =
      progman::protocol::ServiceSocketPath(service.toStdString());
  if (!path) return path.error();
  return QString::fromStdString(*path);
}

bool TDdeClientConv::IsOpen() const {
  return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

bool TDdeClientConv::OpenAtLoad() {
  if (OpenLink()) return true;
  service_.clear();
  return false;
}

bool TDdeClientConv::OpenLink() {
  if (IsOpen() && !ServiceHasEndedConversation()) return true;
  if (socket_) TakeLeaveOfEndedConversation();
  if (service_.isEmpty()) return false;
  Connection connection = TryConnect();
  if (connection != Connection::NoAnswer) return connection == Connection::Made;
  // Beside the socket, in the user's private directory; gone once the open has its outcome.
  QTemporaryFile errorLog(
      QFileInfo(*SocketPathFor(service_))
          .absoluteDir()
          .filePath(service_ +
                    QString::fromLatin1(progman::protocol::kStartLogSuffix.data(),
                                        progman::protocol::kStartLogSuffix.size()) +
                    QString::number(::getpid()) + QStringLiteral("-XXXXXX")));
  if (!errorLog.open() || !StartServiceProgram(errorLog.fileName())) {
    failureReason_ =
        QStringLiteral("%1 does not answer, and its program cannot be started").arg(service_);
    return false;
  }
  if (steps_) steps_("ProgMan started");
  const QDeadlineTimer deadline(kServiceStartLimit);
  QString startFailure;
  while (!deadline.hasExpired() && startFailure.isEmpty()) {
    connection = TryConnect();
    if (connection != Connection::NoAnswer) return connection == Connection::Made;
    startFailure = StartFailure(errorLog, service_);
    if (startFailure.isEmpty()) QThread::msleep(kConnectRetryPauseMs);
  }
  if (TryConnect() == Connection::Made) return true;
  if (startFailure.isEmpty()) startFailure = StartFailure(errorLog, service_);
  failureReason_ = startFailure.isEmpty()
                       ? QStringLiteral("%1 was started but does not answer").arg(service_)
                       : QStringLiteral("%1 could not start: %2").arg(service_, startFailure);
  return false;
}

TDdeClientConv::Connection TDdeClientConv::TryConnect() {
  // Without a private directory anyone could be listening where we would look.
  const quelin::Result<QString> path = SocketPathFor(service_);
  if (!path) {
    failureReason_ = QString::fromStdString(path.error().message);
    return Connection::Refused;
  }
  auto socket = std::make_unique<QLocalSocket>();
  // Qt reads no further ahead than one answer backlog, whatever the peer sends.
  socket->setReadBufferSize(kMaxAnswerBytes);
  socket->connectToServer(*path);
  if (!socket->waitForConnected(kConnectAttemptMs)) return Connection::NoAnswer;
  // A service of another account could answer OK to everything and write nothing.
  if (!progman::protocol::PeerIsUser(static_cast<int>(socket->socketDescriptor()), peerUid_)) {
    socket->abort();
    failureReason_ = QStringLiteral("the service on %1 belongs to another account").arg(*path);
    return Connection::Refused;
  }
  socket_ = std::move(socket);
  ForgetExchange();
  failureReason_.clear();
  if (steps_) steps_("connected to ProgMan");
  return Connection::Made;
}

bool TDdeClientConv::HandOver(const QByteArray& data) {
  qsizetype sent = 0;
  // Written straight to the socket, a write the service refuses (it has just closed its
  // end) leaves the socket as it is, with what the service said before it closed; Qt's
  // buffer takes what the socket cannot yet, and everything after while it holds some.
  if (socket_->bytesToWrite() == 0) {
    const ssize_t written =
        ::send(static_cast<int>(socket_->socketDescriptor()), data.constData(),
               static_cast<std::size_t>(data.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    sent = std::max<ssize_t>(written, 0);
  }
  if (sent < data.size()) {
    const QByteArray rest = data.sliced(sent);
    if (socket_->write(rest) != rest.size()) return false;
    socket_->flush();
  }
  return true;
}

bool TDdeClientConv::ServiceHasEndedConversation() const {
  pollfd end{static_cast<int>(socket_->socketDescriptor()), POLLRDHUP, 0};
  return ::poll(&end, 1, 0) > 0 && (end.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void TDdeClientConv::TakeLeaveOfEndedConversation() {
  // What the service wrote before it closed its end is still there to be read.
  if (socket_->state() == QLocalSocket::ConnectedState) socket_->waitForReadyRead(0);
  received_.append(socket_->readAll());
  const QString parting = PartingReason(received_);
  failureReason_ =
      parting.isEmpty() ? QStringLiteral("%1 has ended the conversation").arg(service_) : parting;
  socket_.reset();
  ForgetExchange();
}

QString TDdeClientConv::FindServiceProgram() const {
  for (const QString& dir : programDirs_) {
    const QFileInfo candidate(QDir(dir).filePath(service_));
    if (candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
  }
  return QStandardPaths::findExecutable(service_);
}

bool TDdeClientConv::StartServiceProgram(const QString& errorLog) const {
  const QString program = FindServiceProgram();
  if (program.isEmpty()) return false;
  QProcess process;
  process.setProgram(program);
  // The command line is the service name, a blank and the topic: the topic is the only
  // argument, and there is none when it is empty.
  if (!topic_.isEmpty()) process.setArguments({topic_});
  // The service outlives the installer: it must not hold the installer's output open nor
  // keep the floppy busy as its working directory.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(errorLog);
  process.setWorkingDirectory(QDir::homePath());
  return process.startDetached();
}

bool TDdeClientConv::ExecuteMacro(const QString& command, bool waitFlg) {
  if (!socket_) {
    // Whatever ended the last conversation, or kept the first from being made, says why.
    if (failureReason_.isEmpty()) failureReason_ = QStringLiteral("no conversation is open");
    return false;
  }
  // The service may have refused us, or let us go, before a word was sent: it said why.
  if (!IsOpen() || ServiceHasEndedConversation()) {
    TakeLeaveOfEndedConversation();
    return false;
  }
  // A NUL would end the command early on the other side: that is a cut command too.
  if (command.contains(QChar(u'\0'))) {
    failureReason_ = QStringLiteral("the command holds a NUL character");
    return false;
  }
  if (command.toUcs4().size() > kMaxCommandCodePoints) {
    failureReason_ =
        QStringLiteral("the command is longer than %1 characters").arg(kMaxCommandCodePoints);
    return false;
  }
  QByteArray data = command.toUtf8();
  data.append('\0');
  if (!HandOver(data)) {
    TakeLeaveOfEndedConversation();
    return false;
  }
  if (waitFlg) socket_->waitForBytesWritten(kHandOverWaitMs);
  // A service that has gone away shows here, as a refused write.
  if (socket_->state() != QLocalSocket::ConnectedState) {
    TakeLeaveOfEndedConversation();
    return false;
  }
  ++awaited_;
  return true;
}

void TDdeClientConv::TakeAnswerLines(std::vector<Acknowledgement>& answers, std::size_t wanted) {
  received_.append(socket_->readAll());
  qsizetype start = 0;
  for (qsizetype end = received_.indexOf('\n', start); end >= 0 && answers.size() < wanted;
       end = received_.indexOf('\n', start)) {
    const QByteArray line = received_.mid(start, end - start);
    start = end + 1;
    if (abandoned_ > 0) {
      --abandoned_;
      continue;
    }
    answers.push_back(ParseAnswer(line));
  }
  received_.remove(0, start);
  if (received_.size() > kMaxAnswerBytes) {
    socket_->abort();  // not a peer that speaks our protocol
    received_.clear();
  }
}

std::vector<Acknowledgement> TDdeClientConv::CollectAcknowledgements(
    std::chrono::milliseconds limit) {
  std::vector<Acknowledgement> answers;
  const std::size_t wanted = awaited_;
  awaited_ = 0;
  if (!socket_ || wanted == 0) return answers;
  const QDeadlineTimer deadline(limit);
  TakeAnswerLines(answers, wanted);
  while (answers.size() < wanted && socket_->state() == QLocalSocket::ConnectedState &&
         !deadline.hasExpired()) {
    if (socket_->waitForReadyRead(RemainingMs(deadline))) TakeAnswerLines(answers, wanted);
  }
  // Whatever is still to come belongs to commands this collect has given up on.
  abandoned_ += wanted - answers.size();
  return answers;
}

void TDdeClientConv::CloseLink() {
  if (socket_) {
    if (socket_->state() == QLocalSocket::ConnectedState) {
      if (socket_->bytesToWrite() > 0) socket_->waitForBytesWritten(kCloseFlushMs);
      socket_->disconnectFromServer();
      if (socket_->state() != QLocalSocket::UnconnectedState)
        socket_->waitForDisconnected(kCloseFlushMs);
    }
    socket_.reset();
  }
  ForgetExchange();
  service_.clear();
  topic_.clear();
}

void TDdeClientConv::ForgetExchange() {
  received_.clear();
  awaited_ = 0;
  abandoned_ = 0;
}

}  // namespace progman_link
