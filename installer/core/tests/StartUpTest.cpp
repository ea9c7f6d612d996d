// The installer's single-instance lock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "InstanceLock.h"
#include "TempDir.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

TEST(InstanceLock, OnlyALiveHolderMeansAnotherInstaller) {
  TempDir dir;
  const std::string path = (dir.path() / "quelin-install.lock").string();
  {
    const InstanceLock first(path);
    EXPECT_EQ(first.Outcome(), LockOutcome::Acquired) << first.Error();
    const InstanceLock second(path);
    EXPECT_EQ(second.Outcome(), LockOutcome::HeldByOtherInstaller);
  }
  // The holder is gone: its file stays, and the next one takes the lock.
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(InstanceLock(path).Outcome(), LockOutcome::Acquired);
}

TEST(InstanceLock, ALockThatCannotBeUsedIsAnErrorNamingThePathAndTheReason) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  WriteText(dir.path() / "target", "");
  fs::create_symlink("target", dir.path() / "link");
  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {dir.path() / "folder", std::strerror(EISDIR)},
      {dir.path() / "missing" / "quelin-install.lock", std::strerror(ENOENT)},
      {dir.path() / "link", std::strerror(ELOOP)},  // never through a link
  };
  for (const auto& c : cases) {
    const InstanceLock lock(c.path.string());
    EXPECT_EQ(lock.Outcome(), LockOutcome::Failed) << c.path;
    EXPECT_EQ(lock.Error(), "Cannot create the lock file " + c.path.string() + ": " + c.reason);
  }
}

}  // namespace
}  // namespace installer
