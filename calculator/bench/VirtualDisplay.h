// A private Xvfb on the first free display (-displayfd), ended with the object.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay();

  // The display's name (":N"), or nullopt with the reason in `why`.
  std::optional<std::string> Start(std::string& why);

 private:
  pid_t server_ = 0;
  int numberPipe_ = -1;
};
