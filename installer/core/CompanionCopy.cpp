#include "CompanionCopy.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "FileIo.h"
#include "RegularFile.h"
#include "Utf8Text.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using quelin::FileDescriptor;

constexpr mode_t kPrivateProgramMode = 0700;
constexpr std::size_t kCopyBufferBytes = 64 * 1024;
constexpr std::size_t kMaxReportBytes = 4096;
constexpr std::string_view kPartSuffix = ".part";
constexpr int kCopiedStatus = 0;
constexpr int kFailedStatus = 1;

std::string Reason(int errnoValue) {
  return std::strerror(errnoValue);
}

// In the child: one companion, under a name of its own until it is whole.
std::string CopyCompanion(const Companion& companion, const std::string& folder) {
  const std::string target = (fs::path(folder) / companion.name).string();
  const std::string part = target + std::string(kPartSuffix);
  const FileDescriptor out(::open(
      part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kPrivateProgramMode));
  if (!out.valid()) return "cannot create " + part + ": " + Reason(errno);
  const auto buffer = std::make_unique<char[]>(kCopyBufferBytes);
  for (;;) {
    const auto got = lz::ReadSome(companion.source.get(), buffer.get(), kCopyBufferBytes);
    if (!got)
      return "cannot read " + companion.name + " off the floppy: " + Reason(got.error().code);
    if (*got == 0) break;
    if (const auto written = lz::WriteAll(out.get(), buffer.get(), *got); !written) {
      return "cannot write " + part + ": " + Reason(written.error().code);
    }
  }
  if (::rename(part.c_str(), target.c_str()) != 0) {
    return "cannot write " + target + ": " + Reason(errno);
  }
  return {};
}

// In the child: every descriptor but the standard ones and `keep` is closed, so
// that it holds nothing of the parent's (the instance lock, another end of a
// pipe) for as long as it copies.
void CloseAllBut(std::vector<int> keep) {
  std::sort(keep.begin(), keep.end());
  unsigned first = STDERR_FILENO + 1;
  for (const int fd : keep) {
    if (static_cast<unsigned>(fd) > first) ::close_range(first, static_cast<unsigned>(fd) - 1, 0);
    first = std::max(first, static_cast<unsigned>(fd) + 1);
  }
  ::close_range(first, ~0U, 0);
}

}  // namespace

std::vector<Companion> OpenCompanions(const std::string& floppyDir,
                                      const std::vector<std::string>& names) {
  std::vector<std::string> onFloppy;
  std::error_code error;
  for (fs::directory_iterator it(floppyDir, error), end; !error && it != end; it.increment(error)) {
    onFloppy.push_back(it->path().filename().string());
  }
  std::sort(onFloppy.begin(), onFloppy.end());
  std::vector<Companion> companions;
  for (const std::string& name : names) {
    const std::optional<std::string> found = FindIgnoringCase(onFloppy, name);
    if (!found) continue;
    auto opened = quelin::OpenRegularFile((fs::path(floppyDir) / *found).string());
    if (opened) companions.push_back({std::move(opened).value(), name});
  }
  return companions;
}

quelin::Result<CompanionCopy> CompanionCopy::Start(std::vector<Companion> companions,
                                                   const std::string& folder) {
  int report[2];
  int go[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return quelin::Fail("cannot make a pipe: " + Reason(errno));
  FileDescriptor reader(report[0]);
  FileDescriptor writer(report[1]);
  if (::pipe2(go, O_CLOEXEC) != 0) return quelin::Fail("cannot make a pipe: " + Reason(errno));
  FileDescriptor goReader(go[0]);
  FileDescriptor goWriter(go[1]);
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) return quelin::Fail("cannot start the copy: " + Reason(errno));
  if (child == 0) {
    // Nothing of a killed installer goes on writing into its folder, which the next
    // start removes.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(kFailedStatus);
    reader.reset();
    goWriter.reset();
    std::vector<int> keep{writer.get(), goReader.get()};
    for (const Companion& companion : companions) keep.push_back(companion.source.get());
    CloseAllBut(keep);
    // Not before the window is up: a floppy reads one thing at a time.
    char byte = 0;
    if (lz::ReadSome(goReader.get(), &byte, 1).value_or(0) == 0) ::_exit(kFailedStatus);
    for (const Companion& companion : companions) {
      const std::string failed = CopyCompanion(companion, folder);
      if (!failed.empty()) {
        (void)lz::WriteAll(writer.get(), failed.data(), failed.size());
        ::_exit(kFailedStatus);
      }
    }
    ::_exit(kCopiedStatus);
  }
  return CompanionCopy(child, std::move(goWriter), std::move(reader));
}

void CompanionCopy::Begin() {
  if (!go_.valid()) return;
  const char byte = 1;
  (void)lz::WriteAll(go_.get(), &byte, 1);
  go_.reset();
}

CompanionCopy::CompanionCopy(CompanionCopy&& other) noexcept
    : child_(std::exchange(other.child_, -1)),
      go_(std::move(other.go_)),
      ended_(std::move(other.ended_)),
      outcome_(std::move(other.outcome_)),
      slice_(other.slice_) {}

CompanionCopy::~CompanionCopy() {
  if (child_ < 0 || outcome_) return;
  ::kill(child_, SIGKILL);
  int status = 0;
  ::waitpid(child_, &status, 0);
}

void CompanionCopy::Finish() {
  std::string said;
  char buffer[kMaxReportBytes];
  for (;;) {
    const auto got = lz::ReadSome(ended_.get(), buffer, sizeof buffer);
    if (!got || *got == 0) break;
    if (said.size() < kMaxReportBytes) said.append(buffer, *got);
  }
  int status = 0;
  pid_t waited = -1;
  do {
    waited = ::waitpid(child_, &status, 0);
  } while (waited < 0 && errno == EINTR);
  const bool copied = waited == child_ && WIFEXITED(status) && WEXITSTATUS(status) == kCopiedStatus;
  if (copied) {
    outcome_ = quelin::Done{};
  } else {
    outcome_ = quelin::Fail(said.empty() ? std::string("the copy ended before it was done") : said);
  }
}

bool CompanionCopy::Ended() {
  if (outcome_) return true;
  pollfd end{ended_.get(), POLLIN, 0};
  if (::poll(&end, 1, 0) <= 0) return false;
  Finish();
  return true;
}

quelin::Status<> CompanionCopy::Wait(const std::function<void()>& whileWaiting) {
  Begin();
  while (!outcome_) {
    pollfd end{ended_.get(), POLLIN, 0};
    const int ready = ::poll(&end, 1, static_cast<int>(slice_.count()));
    if (ready > 0) {
      Finish();
    } else if (ready < 0 && errno != EINTR) {
      outcome_ = quelin::Fail("cannot wait for the copy: " + Reason(errno));
    } else if (whileWaiting) {
      whileWaiting();
    }
  }
  return *outcome_;
}

}  // namespace installer
