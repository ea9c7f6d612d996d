// A conversation that records what the form hands over and answers as told.
#pragma once

#include <functional>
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
    commands.push_back(command);
    ++pending_;
    return true;
  }
  std::vector<progman_link::Acknowledgement> CollectAcknowledgements(
      std::chrono::milliseconds) override {
    // Every command is carried out: refusals are the run's cases, tested without the form.
    std::vector<progman_link::Acknowledgement> answers(pending_, {true, QString()});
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
  std::function<void()> onOpen;
  std::vector<QString> commands;
  int opens = 0;
  int loadOpens = 0;
  int closes = 0;
  int collects = 0;

 private:
  std::size_t pending_ = 0;
};
