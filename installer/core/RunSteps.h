// The moments an installer passes that a test may stop it at, told by name as
// they pass: the private folder made, each record saved, each folder made and
// flushed, each file written, recorded and renamed into place, each ProgMan
// command handed over. In use nothing listens.
#pragma once

#include <functional>
#include <string_view>

namespace installer {

using StepWatch = std::function<void(std::string_view step)>;

inline void TellStep(const StepWatch& watch, std::string_view step) {
  if (watch) watch(step);
}

}  // namespace installer
