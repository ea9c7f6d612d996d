// Test seam: records every box in order and answers from a queue, so tests
// need neither a person nor a real modal loop.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "MessageBoxes.h"

namespace platform {

class ScriptedMessageBoxes final : public MessageBoxes {
 public:
  static constexpr std::size_t kMostBoxes = 1000;

  // A box's answer as such, or what a person did to the box, which the box
  // turns into its answer as the real one does.
  using Reply = std::variant<BoxAnswer, BoxGesture>;

  // Replies used in order; when the queue is empty a box is answered with
  // OK, and a floppy question with Yes.
  void QueueAnswers(const std::vector<BoxAnswer>& answers) {
    replies_.insert(replies_.end(), answers.begin(), answers.end());
  }
  void QueueReplies(const std::vector<Reply>& replies) {
    replies_.insert(replies_.end(), replies.begin(), replies.end());
  }
  // Runs while a box is "open", before it is answered: what a timer tick or
  // a person swapping floppies would do under a real modal box.
  void WhileOpen(std::function<void(const BoxRequest&)> action) { whileOpen_ = std::move(action); }

  BoxAnswer Show(const BoxRequest& box) override {
    // A handler that keeps asking would otherwise run the test out of memory.
    if (shown_.size() >= kMostBoxes)
      throw std::runtime_error("boxes without end: " + box.text.toStdString());
    shown_.push_back(box);
    ++open_;
    if (whileOpen_) whileOpen_(box);
    --open_;
    if (!replies_.empty()) {
      const Reply reply = replies_.front();
      replies_.pop_front();
      if (const auto* gesture = std::get_if<BoxGesture>(&reply))
        return AnswerTo(box.kind, *gesture);
      return std::get<BoxAnswer>(reply);
    }
    return box.kind == BoxKind::FloppyQuestion ? BoxAnswer::Yes : BoxAnswer::Ok;
  }

  const std::vector<BoxRequest>& Shown() const { return shown_; }
  std::vector<QString> ShownTexts() const {
    std::vector<QString> texts;
    for (const BoxRequest& box : shown_) texts.push_back(box.text);
    return texts;
  }
  int OpenCount() const { return open_; }  // boxes open at this moment (nesting depth)
  void Clear() { shown_.clear(); }

 private:
  std::deque<Reply> replies_;
  std::function<void(const BoxRequest&)> whileOpen_;
  std::vector<BoxRequest> shown_;
  int open_ = 0;
};

}  // namespace platform
