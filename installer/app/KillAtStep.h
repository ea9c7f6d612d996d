// Test seam for the end-to-end tests of a killed installer: with
// INSTALL_STEP_LOG=<file> each moment the installer passes (RunSteps.h) is added
// to the file as one line, "<n> <step>"; with INSTALL_KILL_AT_STEP=<n> as well,
// the installer stops itself with SIGKILL right after its nth step. The steps
// are counted over the whole start, across the exec into the private copy: the
// lines already in the file are the steps taken before.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "RunSteps.h"

namespace install {

inline constexpr const char* kStepLogVariable = "INSTALL_STEP_LOG";
inline constexpr const char* kKillAtStepVariable = "INSTALL_KILL_AT_STEP";

class KillAtStep {
 public:
  // Nullopt without INSTALL_STEP_LOG (in use).
  static std::optional<KillAtStep> FromEnvironment();

  // Tells this switch each step; it must outlive the watch.
  installer::StepWatch Watch();

 private:
  KillAtStep(std::string log, unsigned long killAt, unsigned long taken)
      : log_(std::move(log)), killAt_(killAt), taken_(taken) {}
  void Reached(std::string_view step);

  std::string log_;
  unsigned long killAt_;  // 0: never
  unsigned long taken_;
};

}  // namespace install
