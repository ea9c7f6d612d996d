// The installer's single-instance lock: an exclusive lock on one file of the
// user's private runtime directory. The system drops the lock with its holder,
// however that ends (kill -9 included), so a lock is only ever held by a live
// installer; every other reason the lock cannot be taken is an error.
#pragma once

#include <string>
#include <utility>

#include "FileDescriptor.h"
#include "Result.h"

namespace installer {

// The lock's file in the private runtime directory, for installing and removing alike.
inline constexpr const char* kInstanceLockFileName = "quelin-install.lock";

enum class LockFailure {
  HeldByOtherInstaller,  // a running installer holds it
  Unusable,              // the lock file cannot be used: see the message
};

struct LockError {
  LockFailure kind;
  std::string message;  // for Unusable: what went wrong, naming the lock file and the reason
};

class InstanceLock {
 public:
  // The lock on `lockPath`, held by this process until the lock is destroyed.
  static quelin::Result<InstanceLock, LockError> Take(const std::string& lockPath);

 private:
  explicit InstanceLock(quelin::FileDescriptor file) : file_(std::move(file)) {}

  quelin::FileDescriptor file_;
};

}  // namespace installer
