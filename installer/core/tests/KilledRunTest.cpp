// A run killed (SIGKILL) at any moment of its copy leaves nothing of its own
// that its record does not list: `--remove` then takes out exactly what the run
// put in place, and a new run asks nothing about the installation's own files.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>

#include "FileDescriptor.h"
#include "InstallRecord.h"
#include "OwnTemporaries.h"
#include "Removal.h"
#include "RunFixture.h"

namespace installer {
namespace {

using namespace installer::testing;
using quelin::testing::WriteText;
namespace fs = std::filesystem;

constexpr int kMoments = 30;
constexpr int kPlainFiles = 6;
constexpr std::size_t kPlainFileBytes = 384 * 1024;  // several progress steps each
const std::vector<std::string> kUsersTargetFiles = {"MINE.TXT"};
const std::vector<std::string> kUsersSystemFiles = {"OTHER.SO"};
const std::vector<std::string> kUsersWindowsFiles = {"win.ini"};

std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

class KilledRun : public InstallRunSteps {
 protected:
  KilledRun() {
    window.groupTitle = "Quelin";
    state.SysDirFiles = {"ProgMan"};
    state.WinDirFiles = {"QUELIN.INI"};
    state.ProgramItems = {{"QUELIN4", "Lunar calculator"}};
    Put("QUELIN_", CompressedText(kTypicalProgramText + RandomBytes(kPlainFileBytes, 1), '4'));
    Put("ProgMan", "#!/bin/sh\nservice\n" + RandomBytes(kPlainFileBytes, 2));
    Put("QUELIN.INI", "[Quelin]\n");
    for (int i = 0; i < kPlainFiles; ++i) {
      Put("DATA" + std::to_string(i) + ".BIN", RandomBytes(kPlainFileBytes, 10 + i));
    }
    Put("install", "#!/bin/sh\ninstaller\n");
    Measure();
  }

  // The user's own files, in folders the run shares with them.
  void Reset() {
    for (const TempDir* dir : {&target, &windows, &system, &records}) {
      fs::remove_all(dir->path());  // the last removal took the records' folder
      fs::create_directory(dir->path());
    }
    for (const auto& name : kUsersTargetFiles) WriteText(target.path() / name, "mine");
    for (const auto& name : kUsersSystemFiles) WriteText(system.path() / name, "other");
    for (const auto& name : kUsersWindowsFiles) WriteText(windows.path() / name, "win");
    state.InstallerProgram = (floppy.path() / "install").string();
    window = FakeWindow();
    window.groupTitle = "Quelin";
    window.dirName = target.str();
    conversation = FakeConversation();
  }

  // A run in a child process, killed once it has painted `paints` times (never
  // when 0): gives how often it painted.
  int RunInChild(int paints) {
    int events[2];
    if (::pipe(events) != 0) throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(events[0]);
      window.whilePainting = [&] { (void)!::write(events[1], "p", 1); };
      (void)InstallRun(state, window, conversation).Run();
      ::_exit(0);
    }
    ::close(events[1]);
    const quelin::FileDescriptor heard(events[0]);
    int painted = 0;
    char byte;
    while (::read(heard.get(), &byte, 1) == 1) {
      if (++painted == paints) {
        ::kill(child, SIGKILL);
        break;
      }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return painted;
  }

  // What stands in the run's folders, besides the user's own files.
  std::vector<std::string> LeftOfTheRun() const {
    std::vector<std::string> left;
    const std::pair<const TempDir*, const std::vector<std::string>*> folders[] = {
        {&target, &kUsersTargetFiles},
        {&system, &kUsersSystemFiles},
        {&windows, &kUsersWindowsFiles}};
    for (const auto& [dir, users] : folders) {
      for (const std::string& name : FileNames(dir->path())) {
        if (std::find(users->begin(), users->end(), name) == users->end()) {
          left.push_back((dir->path() / name).string());
        }
      }
    }
    return left;
  }

  // Removes what the record names; false when nothing was recorded: then the next start
  // clears what the run left in the records' folder (the installer's copy it puts there
  // before the first record).
  bool RemoveRecorded() {
    FakeConversation removing;
    const auto removed =
        RemoveInstallation(records.str(), target.str(), removing, RunsOtherFolders());
    if (!removed) {
      EXPECT_TRUE(removed.error().message.starts_with("No installation is recorded"))
          << removed.error().message << " | " << removed.error().detail;
      RemoveLeftoversInRecordsDirectory(records.str());
      return false;
    }
    return true;
  }
};

TEST_F(KilledRun, AfterAKillAtAnyMomentRemovalTakesOutExactlyWhatTheRunPutInPlace) {
  Reset();
  const int paints = RunInChild(0);
  ASSERT_GT(paints, kMoments);
  ASSERT_TRUE(LeftOfTheRun().size() == kPlainFiles + 3) << ::testing::PrintToString(LeftOfTheRun());
  int recorded = 0;
  for (int i = 0; i < kMoments; ++i) {
    const int moment = 1 + i * (paints - 1) / (kMoments - 1);
    SCOPED_TRACE("killed after paint " + std::to_string(moment) + " of " + std::to_string(paints));

    Reset();
    RunInChild(moment);
    const std::vector<std::string> placed = LeftOfTheRun();
    if (RemoveRecorded()) ++recorded;
    EXPECT_EQ(LeftOfTheRun(), std::vector<std::string>())
        << "placed: " << ::testing::PrintToString(placed);
    // No record is left, nor a temporary of one.
    EXPECT_TRUE(!fs::exists(records.path()) || FileNames(records.path()).empty());

    // Killed at the same moment again, a new run replaces its own files without a question.
    Reset();
    RunInChild(moment);
    window = FakeWindow();
    window.groupTitle = "Quelin";
    window.dirName = target.str();
    window.answers = {false};  // a question would stop the run
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(window.boxes, std::vector<Box>());
    EXPECT_EQ(window.status, kInstalledText);
    EXPECT_TRUE(RemoveRecorded());
    EXPECT_EQ(LeftOfTheRun(), std::vector<std::string>());
  }
  std::cout << "killed the run at " << kMoments << " moments of its " << paints << " paints; "
            << recorded << " kills came after its record was written\n";
}

// Every record a run writes can be removed from the installer's copy beside it, as the
// README says, whatever moment the run is stopped at next.
TEST_F(KilledRun, TheInstallersCopyIsBesideEveryRecordBeforeTheRecordIs) {
  Reset();
  const std::string copy = records.str() + "/" + std::string(kInstallerCopyName);
  int saves = 0;
  const auto watch = [&](std::string_view step) {
    if (step != "record saved") return;
    ++saves;
    EXPECT_TRUE(fs::is_regular_file(copy)) << "at record save " << saves;
  };
  ASSERT_TRUE(InstallRun(state, window, conversation, watch).Run());
  EXPECT_EQ(window.status, kInstalledText);
  EXPECT_GT(saves, kPlainFiles);
}

// What a run stopped before its first record was in place left in the records' folder
// goes at the next start; what a record needs, and what is not ours, stays.
TEST(RecordsLeftovers, WithoutARecordTheFolderGoesAtTheNextStart) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(gone, &status, 0), gone);
  const std::string temporary =
      std::string(kTemporaryFilePrefix) + std::to_string(gone) + "-Ab12Cd";
  const std::string copy(kInstallerCopyName);
  const std::string record = "quelin-0123456789abcdef" + std::string(kRecordSuffix);
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> left;  // empty: the folder is gone
  };
  const Case cases[] = {
      {"an empty folder", {}, {}},
      {"a record's temporary", {temporary}, {}},
      {"the installer's copy alone", {copy, temporary}, {}},
      {"a record", {copy, record, temporary}, {copy, record}},
      {"someone else's file", {"notes.txt"}, {"notes.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir home;
    const fs::path folder = home.path() / std::string(kRecordsFolderName);
    fs::create_directory(folder);
    for (const std::string& name : c.files) WriteText(folder / name, "x");
    RemoveLeftoversInRecordsDirectory(folder.string());
    if (c.left.empty()) {
      EXPECT_FALSE(fs::exists(folder));
    } else {
      EXPECT_EQ(FileNames(folder), c.left);
    }
  }
  TempDir home;
  RemoveLeftoversInRecordsDirectory((home.path() / "none").string());  // nothing there: nothing
  EXPECT_TRUE(FileNames(home.path()).empty());
}

}  // namespace
}  // namespace installer
