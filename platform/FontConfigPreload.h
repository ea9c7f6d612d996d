// Reading the desktop's font configuration (fontconfig parsing its XML files
// and mapping its caches) is the largest single step of a Qt window's start,
// and needs nothing of Qt. Started on a thread of its own before the
// application connects to the display, it runs beside that connection; Qt
// then finds the configuration read.
#pragma once

#include <thread>

namespace platform {

class FontConfigPreload {
 public:
  FontConfigPreload();
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;
  ~FontConfigPreload() = default;  // the thread joins

  // Waits until the configuration is read; call before the first font is
  // used, so that Qt does not read it a second time beside the thread.
  void Finish();

 private:
  std::jthread reader_;
};

}  // namespace platform
