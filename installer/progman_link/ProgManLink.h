// The installer's link to the program-group service ProgMan: a local stream socket named
// after the service, one NUL-terminated command text per execute, one answer line per
// command. The class keeps the name of the original system's conversation component,
// TDdeClientConv, and its members' names; nothing here is DDE.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "CommandText.h"
#include "Result.h"

namespace progman_link {

struct Acknowledgement {
  bool ok = false;
  QString reason;
};

// What the installer form needs of the conversation; tests of the form use a fake.
class Conversation {
 public:
  virtual ~Conversation() = default;
  // The automatic connect mode: called when the form is loaded, before FormCreate;
  // a failure makes the conversation forget its service, so later opens fail too.
  virtual bool OpenAtLoad() = 0;
  // Does nothing when open; otherwise connects. A conversation the service has ended (it
  // left, refused a client too many, or let a silent one go) is not open: it is opened
  // anew. When the service does not answer, starts the program named like the service
  // (looked up beside the running installer first, then on PATH) detached, and tries once
  // more after it had time to listen (bounded); a service program that ends without
  // listening has its own reason (what it wrote on its error output) in FailureReason().
  // Fails at once when there is no private
  // place for the socket, or when the peer on it belongs to another account. Once a failed
  // open has made the conversation forget its service, every open fails.
  virtual bool OpenLink() = 0;
  // Hands one command over without waiting for the service. False when no conversation is
  // open, when the write fails, or when the command is longer than kMaxCommandCodePoints
  // -- a command is never sent cut.
  virtual bool ExecuteMacro(const QString& command, bool waitFlg) = 0;
  // Bounded wait for the answers to every command handed over since the last collect (or
  // open); returns them in order. Fewer answers than commands = lost/timed out.
  virtual std::vector<Acknowledgement> CollectAcknowledgements(std::chrono::milliseconds limit) = 0;
  // Ends the conversation and forgets service and topic.
  virtual void CloseLink() = 0;
  // Why the last open or execute that failed did, in words for the user: the service's own
  // reason when it ended the conversation or refused it (as in "ProgMan serves too many
  // clients at once (64 at most); try again later"). Empty when there is nothing to say.
  // A command the service refuses after taking it has its reason in its acknowledgement.
  virtual QString FailureReason() const { return {}; }
};

// The service's name, which its program and its socket bear too.
QString ProgManServiceName();

// Longest command text handed over, in Unicode code points.
inline constexpr qsizetype kMaxCommandCodePoints =
    static_cast<qsizetype>(progman::protocol::kMaxCommandCodePoints);

class TDdeClientConv final : public QObject, public Conversation {
  Q_OBJECT
 public:
  // How long a freshly started service program gets to start listening.
  static constexpr std::chrono::milliseconds kServiceStartLimit{5000};

  // `programDirs`: where to look for the service program before PATH (production: the
  // running installer's own directory).
  TDdeClientConv(QString service, QString topic, QStringList programDirs,
                 QObject* parent = nullptr);
  ~TDdeClientConv() override;

  bool OpenAtLoad() override;
  bool OpenLink() override;
  bool ExecuteMacro(const QString& command, bool waitFlg) override;
  std::vector<Acknowledgement> CollectAcknowledgements(std::chrono::milliseconds limit) override;
  void CloseLink() override;
  QString FailureReason() const override { return failureReason_; }

  const QString& DdeService() const { return service_; }
  bool IsOpen() const;

  // The socket a service listens on, in the user's private runtime directory; an error
  // when there is no such directory.
  static quelin::Result<QString> SocketPathFor(const QString& service);

  // The account whose service alone is trusted; the installer's own unless a test says.
  void ExpectPeerUserId(uid_t uid) { peerUid_ = uid; }
  // Told, by name, of the service program started and of each conversation opened: moments
  // a test may stop the installer at.
  void WatchSteps(std::function<void(std::string_view)> steps) { steps_ = std::move(steps); }

 private:
  enum class Connection { Made, NoAnswer, Refused };
  Connection TryConnect();
  // `errorLog`: the file the program's error output goes to.
  bool StartServiceProgram(const QString& errorLog) const;
  QString FindServiceProgram() const;
  // Moves complete answer lines from the socket into `answers`, skipping answers to
  // commands whose collect already gave up on them.
  void TakeAnswerLines(std::vector<Acknowledgement>& answers, std::size_t wanted);
  // Drops what a previous connection left: unread text and counts of commands.
  void ForgetExchange();
  // Hands a command text to the socket; false when the service has closed its end.
  bool HandOver(const QByteArray& data);
  // The service has closed its end, though the socket may not have noticed yet.
  bool ServiceHasEndedConversation() const;
  // Reads what the service said last before it ended the conversation, as the failure's
  // reason, and lets the socket go.
  void TakeLeaveOfEndedConversation();

  QString service_;
  QString topic_;
  QStringList programDirs_;
  uid_t peerUid_ = ::getuid();
  std::unique_ptr<QLocalSocket> socket_;
  QByteArray received_;
  std::size_t awaited_ = 0;    // commands handed over since the last collect
  std::size_t abandoned_ = 0;  // answers still to come for commands given up on
  QString failureReason_;
  std::function<void(std::string_view)> steps_;
};

}  // namespace progman_link
