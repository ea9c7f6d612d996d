// The installer's start-up pieces: its single-instance lock and its private copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "CompanionCopy.h"
#include "FileDescriptor.h"
#include "InstanceLock.h"
#include "OwnTemporaries.h"
#include "PrivateCopy.h"
#include "TempDir.h"

namespace installer {
namespace {

using quelin::testing::ReadText;
using quelin::testing::TempDir;
using quelin::testing::WriteText;

namespace fs = std::filesystem;

TEST(InstanceLock, OnlyALiveHolderMeansAnotherInstaller) {
  TempDir dir;
  const std::string path = (dir.path() / "quelin-install.lock").string();
  {
    const auto first = InstanceLock::Take(path);
    ASSERT_TRUE(first) << first.error().message;
    const auto second = InstanceLock::Take(path);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().kind, LockFailure::HeldByOtherInstaller);
  }
  // The holder is gone: its file stays, and the next one takes the lock.
  ASSERT_TRUE(fs::exists(path));
  EXPECT_TRUE(InstanceLock::Take(path));
}

TEST(InstanceLock, ALockThatCannotBeUsedIsAnErrorNamingThePathAndTheReason) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  WriteText(dir.path() / "target", "");
  fs::create_symlink("target", dir.path() / "link");
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  const auto notAFile = [](const fs::path& path, const std::string& kind) {
    return "The lock file " + path.string() + " is not a regular file: it is " + kind;
  };
  const struct {
    fs::path path;
    std::string message;
  } cases[] = {
      {dir.path() / "folder", notAFile(dir.path() / "folder", "a directory")},
      {dir.path() / "missing" / "quelin-install.lock",
       "Cannot create the lock file " + (dir.path() / "missing/quelin-install.lock").string() +
           ": " + std::strerror(ENOENT)},
      {dir.path() / "link", notAFile(dir.path() / "link", "a symbolic link")},  // never followed
      {dir.path() / "fifo", notAFile(dir.path() / "fifo", "a FIFO")},
  };
  for (const auto& c : cases) {
    const auto lock = InstanceLock::Take(c.path.string());
    ASSERT_FALSE(lock) << c.path;
    EXPECT_EQ(lock.error().kind, LockFailure::Unusable) << c.path;
    EXPECT_EQ(lock.error().message, c.message);
  }
}

std::string PrivateCopyName(pid_t owner) {
  return std::string(kPrivateCopyPrefix) + std::to_string(owner) + "-aB3dE6";
}

TEST(PrivateCopy, HoldsTheProgramAndTheCompanionsThatExist) {
  TempDir runtime, floppy;
  WriteText(floppy.path() / "install", "installer bytes");
  WriteText(floppy.path() / "ProgMan", "service bytes");
  fs::create_directory(runtime.path() / PrivateCopyName(999001));  // a killed run's copy
  // The files killed runs' links gave a starting ProgMan's error output; a living one's stays.
  const fs::path deadLog = runtime.path() / "ProgMan-start-999001-aB3dE6";
  const fs::path liveLog =
      runtime.path() / ("ProgMan-start-" + std::to_string(::getppid()) + "-aB3dE6");
  WriteText(deadLog, "");
  WriteText(liveLog, "");
  const auto folder =
      MakePrivateCopy(runtime.str(), (floppy.path() / "install").string(),
                      {(floppy.path() / "ProgMan").string(), (floppy.path() / "Missing").string()});
  ASSERT_TRUE(folder) << folder.error().message;
  EXPECT_EQ(fs::path(*folder).parent_path(), runtime.path());
  EXPECT_EQ(OwnerOfTemporaryName(fs::path(*folder).filename().string(), kPrivateCopyPrefix),
            ::getpid());
  EXPECT_EQ(ReadText(fs::path(*folder) / "ProgMan"), "service bytes");
  EXPECT_FALSE(fs::exists(fs::path(*folder) / "Missing"));
  struct stat info {};
  ASSERT_EQ(::stat((fs::path(*folder) / "ProgMan").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The program is the running one, read from the system, not the file at its path.
  EXPECT_EQ(fs::file_size(fs::path(*folder) / "install"), fs::file_size("/proc/self/exe"));
  EXPECT_FALSE(fs::exists(runtime.path() / PrivateCopyName(999001)));
  EXPECT_FALSE(fs::exists(deadLog));
  EXPECT_TRUE(fs::exists(liveLog));

  RemovePrivateCopy(*folder);
  EXPECT_FALSE(fs::exists(*folder));
}

// A copy that cannot be made says why and leaves no folder behind.
TEST(PrivateCopy, AFailedCopyNamesItsReasonAndLeavesNothing) {
  TempDir runtime, floppy;
  WriteText(floppy.path() / "ProgMan", "service bytes");
  const auto noRuntime =
      MakePrivateCopy((runtime.path() / "missing").string(), "/proc/self/exe", {});
  ASSERT_FALSE(noRuntime);
  EXPECT_EQ(noRuntime.error().message, "cannot make a folder in " +
                                           (runtime.path() / "missing").string() + ": " +
                                           std::strerror(ENOENT));
  // Two companions of one name: the second cannot be created beside the first.
  const auto clash =
      MakePrivateCopy(runtime.str(), "/proc/self/exe",
                      {(floppy.path() / "ProgMan").string(), (floppy.path() / "ProgMan").string()});
  ASSERT_FALSE(clash);
  EXPECT_TRUE(clash.error().message.starts_with("cannot create ")) << clash.error().message;
  EXPECT_TRUE(clash.error().message.ends_with("/ProgMan: " + std::string(std::strerror(EEXIST))))
      << clash.error().message;
  EXPECT_TRUE(fs::is_empty(runtime.path()));
}

TEST(PrivateCopy, OnlyACopyFolderOfThisProcessInTheRuntimeDirectoryIsACopy) {
  TempDir runtime, elsewhere;
  const pid_t self = 4242;
  const fs::path copy = runtime.path() / PrivateCopyName(self);
  const std::string floppy = "/media/floppy/install";
  const struct {
    const char* given;
    fs::path ownProgram;
    bool isCopy;
  } cases[] = {
      {floppy.c_str(), copy / "install", true},
      {nullptr, copy / "install", false},
      {"media/floppy/install", copy / "install", false},  // not absolute
      {floppy.c_str(), runtime.path() / PrivateCopyName(4243) / "install", false},
      {floppy.c_str(), elsewhere.path() / PrivateCopyName(self) / "install", false},
      {floppy.c_str(), runtime.path() / "install", false},
      {floppy.c_str(), copy / "deeper" / "install", false},
  };
  for (const auto& c : cases) {
    const auto found = FloppyProgramOfCopy(c.given, c.ownProgram.string(), runtime.str(), self);
    EXPECT_EQ(found.value_or(""), c.isCopy ? floppy : "") << c.ownProgram;
  }
}

// Runs LeaveFloppy in a child, so this test's own working directory stays.
std::string WorkingDirectoryAfterLeaving(const fs::path& start, const fs::path& floppy,
                                         const fs::path& home) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::chdir(start.c_str()) != 0) ::_exit(1);
    LeaveFloppy(floppy.string(), home.string());
    const std::string cwd = fs::current_path().string();
    const bool written = ::write(pipeEnds[1], cwd.data(), cwd.size()) == ssize_t(cwd.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, got);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return text;
}

TEST(PrivateCopy, TheWorkingDirectoryLeavesTheFloppyOnly) {
  TempDir root;
  const fs::path floppy = root.path() / "floppy", home = root.path() / "home",
                 other = root.path() / "other";
  for (const fs::path& dir : {floppy / "sub", home, other}) fs::create_directories(dir);
  const fs::path realHome = fs::canonical(home);
  const struct {
    fs::path start;
    fs::path expected;
  } cases[] = {
      {floppy, realHome},
      {floppy / "sub", realHome},
      {other, fs::canonical(other)},  // the same file system as home: a plain folder
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WorkingDirectoryAfterLeaving(c.start, floppy, home), c.expected.string()) << c.start;
  }
  EXPECT_EQ(WorkingDirectoryAfterLeaving(floppy, floppy, root.path() / "no-such-home"), "/");
}

// The companions come off a medium whose pace the test sets: a pipe it writes to.
TEST(CompanionCopy, EndsOnlyWhenTheWholeFileIsInPlace) {
  TempDir folder;
  int medium[2];
  ASSERT_EQ(::pipe(medium), 0);
  quelin::FileDescriptor writer(medium[1]);
  std::vector<Companion> companions;
  companions.push_back({quelin::FileDescriptor(medium[0]), "ProgMan"});
  auto started = CompanionCopy::Start(std::move(companions), folder.str());
  ASSERT_TRUE(started) << started.error().message;
  CompanionCopy& copy = started.value();
  copy.SetWaitSlice(std::chrono::milliseconds(0));  // the medium's pace is the test's

  ASSERT_EQ(::write(writer.get(), "#!/bin/sh\n", 10), 10);
  EXPECT_FALSE(copy.Ended());
  EXPECT_FALSE(fs::exists(folder.path() / "ProgMan"));  // not while it is partly there
  int waits = 0;
  const auto copied = copy.Wait([&] {
    // The medium goes on while the window waits, and then ends.
    if (++waits == 1) {
      ASSERT_EQ(::write(writer.get(), "echo service\n", 13), 13);
    } else if (waits == 2) {
      writer.reset();
    }
  });
  EXPECT_TRUE(copied) << copied.error().message;
  EXPECT_GE(waits, 2);
  EXPECT_TRUE(copy.Ended());
  EXPECT_EQ(ReadText(folder.path() / "ProgMan"), "#!/bin/sh\necho service\n");
  struct stat info {};
  ASSERT_EQ(::stat((folder.path() / "ProgMan").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(CompanionCopy, FindsItsFilesInAnyLetterCaseAndSaysWhyACopyFailed) {
  TempDir floppy, folder;
  WriteText(floppy.path() / "PROGMAN", "service bytes");
  fs::create_directory(floppy.path() / "Other");  // not a file: left out
  auto companions = OpenCompanions(floppy.str(), {"ProgMan", "Other", "Missing"});
  ASSERT_EQ(companions.size(), 1u);
  EXPECT_EQ(companions[0].name, "ProgMan");
  auto copy = CompanionCopy::Start(std::move(companions), folder.str());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy.value().Wait({}));
  EXPECT_EQ(ReadText(folder.path() / "ProgMan"), "service bytes");

  // Into a folder that is gone.
  auto again = CompanionCopy::Start(OpenCompanions(floppy.str(), {"ProgMan"}),
                                    (folder.path() / "gone").string());
  ASSERT_TRUE(again);
  const auto failed = again.value().Wait({});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message, "cannot create " +
                                        (folder.path() / "gone/ProgMan.part").string() + ": " +
                                        std::strerror(ENOENT));
}

}  // namespace
}  // namespace installer
