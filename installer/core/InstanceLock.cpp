#include "InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace installer {
namespace {

constexpr mode_t kLockFileMode = 0600;

std::string Reason(int errnoValue) {
  return std::strerror(errnoValue);
}

}  // namespace

InstanceLock::InstanceLock(const std::string& lockPath)
    : file_(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                   kLockFileMode)) {
  if (file_.get() < 0) {
    error_ = "Cannot create the lock file " + lockPath + ": " + Reason(errno);
    return;
  }
  struct stat info {};
  if (::fstat(file_.get(), &info) != 0) {
    error_ = "Cannot read the lock file " + lockPath + ": " + Reason(errno);
    return;
  }
  if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    error_ = "The lock file " + lockPath + " is not a plain file of this user";
    return;
  }
  if (::flock(file_.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      outcome_ = LockOutcome::HeldByOtherInstaller;
    } else {
      error_ = "Cannot lock the lock file " + lockPath + ": " + Reason(errno);
    }
    return;
  }
  // The holder's process id, for a person who looks; the lock itself is the flock.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(file_.get(), 0) != 0 ||
      ::pwrite(file_.get(), pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    error_ = "Cannot write the lock file " + lockPath + ": " + Reason(errno);
    return;
  }
  outcome_ = LockOutcome::Acquired;
}

}  // namespace installer
