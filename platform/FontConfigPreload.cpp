#include "FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

namespace platform {

// FcInit keeps what it reads as fontconfig's current configuration, which
// every later call, Qt's among them, uses; it is safe on any thread.
FontConfigPreload::FontConfigPreload() : reader_([] { FcInit(); }) {}

void FontConfigPreload::Finish() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace platform
