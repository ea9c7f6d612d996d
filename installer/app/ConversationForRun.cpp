/*
 * Copies the link's acknowledgements into the installer's own type, in the same order, with each
 * reason turned from a Qt string into UTF-8.
 */
#include "ConversationForRun.h"

namespace install {

std::vector<installer::Acknowledgement> ConversationForRun::CollectAcknowledgements(
    std::chrono::milliseconds limit) {
  std::vector<installer::Acknowledgement> answers;
  for (const progman_link::Acknowledgement& answer : conversation_.CollectAcknowledgements(limit))
    answers.push_back({answer.ok, answer.reason.toStdString()});
  return answers;
}

}  // namespace install
