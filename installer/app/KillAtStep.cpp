#include "KillAtStep.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "FileDescriptor.h"
#include "FileIo.h"

namespace install {
namespace {

// Far more than a run has steps; the count reads no further.
constexpr std::size_t kMaxStepLogBytes = 1024 * 1024;

unsigned long NumberIn(const char* text) {
  if (text == nullptr) return 0;
  const std::string_view digits(text);
  unsigned long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

}  // namespace

std::optional<KillAtStep> KillAtStep::FromEnvironment() {
  const char* log = std::getenv(kStepLogVariable);
  if (log == nullptr || log[0] == '\0') return std::nullopt;
  const std::string before = lz::ReadFileStart(log, kMaxStepLogBytes).value_or("");
  const auto taken = static_cast<unsigned long>(std::count(before.begin(), before.end(), '\n'));
  return KillAtStep(log, NumberIn(std::getenv(kKillAtStepVariable)), taken);
}

installer::StepWatch KillAtStep::Watch() {
  return [this](std::string_view step) { Reached(step); };
}

void KillAtStep::Reached(std::string_view step) {
  ++taken_;
  const std::string line = std::to_string(taken_) + " " + std::string(step) + "\n";
  const quelin::FileDescriptor file(
      ::open(log_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
  if (file.valid()) (void)lz::WriteAll(file.get(), line.data(), line.size());
  if (taken_ == killAt_) ::kill(::getpid(), SIGKILL);
}

}  // namespace install
