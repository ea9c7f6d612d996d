// A conversation that records what the form hands over and answers as told.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "ProgManLink.h"

class FakeConversation final : public progman_link::Conversation {
 public:
  bool OpenAtLoad() override {
    ++loadOpens;
    return OpenLink();
  }
  bool OpenLink() override {
    ++opens;
    if (onOpen) onOpen();
    open = startable;
    return open;
  }
  bool ExecuteMacro(const QString& command, bool) override {
    if (!open || command.toUcs4().size() > progman_link::kMaxCommandCodePoints) return false;
    if (failHandOverAt && *failHandOverAt == static_cast<int>(commands.size())) {
      failHandOverAt.reset();
      return false;
    }
    commands.push_back(command);
    ++pending_;
    return true;
  }
  std::vector<progman_link::Acknowledgement> CollectAcknowledgements(
      std::chrono::milliseconds) override {
    std::vector<progman_link::Acknowledgement> answers;
    for (std::size_t i = commands.size() - pending_; i < commands.size(); ++i) {
      if (noAnswerFrom && static_cast<int>(i) >= *noAnswerFrom) break;
      const bool failed = refuseAt && *refuseAt == static_cast<int>(i);
      answers.push_back({!failed, failed ? QStringLiteral("no such icon") : QString()});
    }
    pending_ = 0;
    ++collects;
    return answers;
  }
  void CloseLink() override {
    ++closes;
    open = false;
  }

  bool startable = true;
  bool open = false;
  std::optional<int> failHandOverAt;  // index of the command whose hand-over fails
  std::optional<int> refuseAt;        // ProgMan answers ERROR to this command
  std::optional<int> noAnswerFrom;    // no answer from this command on
  std::function<void()> onOpen;
  std::vector<QString> commands;
  int opens = 0;
  int loadOpens = 0;
  int closes = 0;
  int collects = 0;

 private:
  std::size_t pending_ = 0;
};
