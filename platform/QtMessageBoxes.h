#pragma once

#include <QPointer>
#include <QWidget>

#include "MessageBoxes.h"

namespace platform {

// Real modal dialogs, owned by the given window (or the active one when none),
// wide enough for their whole caption. A box stays on top of a top-most owner,
// and of every window when it has no owner at all.
class QtMessageBoxes final : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  BoxAnswer Show(const BoxRequest& box) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace platform
