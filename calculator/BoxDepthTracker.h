// Passes every box on and counts how many are open at this moment, so that a
// timer tick arriving under an open box can tell and stay out of the way.
#pragma once

#include "MessageBoxes.h"

class BoxDepthTracker final : public platform::MessageBoxes {
 public:
  explicit BoxDepthTracker(platform::MessageBoxes& boxes) : boxes_(boxes) {}

  platform::BoxAnswer Show(const platform::BoxRequest& box) override {
    struct Open {
      int& depth;
      explicit Open(int& d) : depth(d) { ++depth; }
      ~Open() { --depth; }
      Open(const Open&) = delete;
      Open& operator=(const Open&) = delete;
    } open(depth_);
    return boxes_.Show(box);
  }
  bool AnyOpen() const { return depth_ > 0; }

 private:
  platform::MessageBoxes& boxes_;
  int depth_ = 0;
};
