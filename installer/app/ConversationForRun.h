// The installer's ProgMan link as the run and the removal use it: plain
// UTF-8 texts instead of Qt's strings.
#pragma once

#include "InstallRun.h"
#include "ProgManLink.h"

namespace install {

// The form's ProgMan conversation with the run's plain texts.
class ConversationForRun final : public installer::GroupConversation {
 public:
  explicit ConversationForRun(progman_link::Conversation& conversation)
      : conversation_(conversation) {}

  bool OpenLink() override { return conversation_.OpenLink(); }
  bool ExecuteMacro(const std::string& command) override {
    return conversation_.ExecuteMacro(QString::fromStdString(command), false);
  }
  std::vector<installer::Acknowledgement> CollectAcknowledgements(
      std::chrono::milliseconds limit) override;
  void CloseLink() override { conversation_.CloseLink(); }
  std::string FailureReason() const override { return conversation_.FailureReason().toStdString(); }

 private:
  progman_link::Conversation& conversation_;
};

}  // namespace install
