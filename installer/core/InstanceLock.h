// The installer's single-instance lock: an exclusive lock on one file of the
// user's private runtime directory. The system drops the lock with its holder,
// however that ends (kill -9 included), so a lock is only ever held by a live
// installer; every other reason the lock cannot be taken is an error.
#pragma once

#include <string>

#include "FileDescriptor.h"

namespace installer {

enum class LockOutcome {
  Acquired,              // this process holds the lock until it ends
  HeldByOtherInstaller,  // a running installer holds it
  Failed,                // the lock file cannot be used: see Error()
};

class InstanceLock {
 public:
  explicit InstanceLock(const std::string& lockPath);
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  LockOutcome Outcome() const { return outcome_; }
  // For Failed: what went wrong, naming the lock file and the system's reason.
  const std::string& Error() const { return error_; }

 private:
  lz::FileDescriptor file_;
  LockOutcome outcome_ = LockOutcome::Failed;
  std::string error_;
};

}  // namespace installer
