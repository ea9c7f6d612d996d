// The installation run's steps, through the fake window and conversation.
#include <gtest/gtest.h>

#include <algorithm>

#include "InstallErrors.h"
#include "RunFixture.h"

namespace installer {
namespace {

using namespace installer::testing;
using quelin::testing::ReadText;
using quelin::testing::WriteText;

namespace fs = std::filesystem;

// The full course of a run with one floppy: copying, expanding, counting, then handing the group
// and its items over.
TEST_F(InstallRunSteps, OneFloppyCopiesExpandsAndCreatesTheGroup) {
  window.groupTitle = "Quelin";
  state.ProgramItems = {{"QUELIN4", "Quelin 4", "quelin.png", "0"}, {"README.TXT", "Read me"}};
  state.WinItems = {{"notepad NOTES", "Notes"}};
  floppy.PutTypicalFiles();
  // Sets the free space that is read on the next line, so it has to come before it and after the
  // files are in place.
  Measure();
  const std::int64_t freeAtStart = state.SourceDiskFree;
  Run();

  EXPECT_TRUE(window.boxes.empty());
  // The installer's own files are on the floppy but not among the copied names.
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"NOTES", "QUELIN4", "README.TXT"}));
  EXPECT_EQ(ReadText(target.path() / "QUELIN4"), kTypicalProgramText);
  EXPECT_EQ(ReadText(target.path() / "README.TXT"), "read me, read me, read me");
  EXPECT_EQ(ReadText(target.path() / "NOTES"), "plain notes");
  EXPECT_EQ(PermissionsOf(target.path() / "QUELIN4"), 0755u);
  EXPECT_EQ(PermissionsOf(target.path() / "README.TXT"), 0444u);
  const auto settingsBytes =
      static_cast<std::int64_t>(fs::file_size(floppy.path() / "INSTALL.INI"));
  // Installer files are skipped, and their sizes are added to the free space instead of moving on
  // as copied bytes.
  EXPECT_EQ(state.SourceDiskFree, freeAtStart + kTypicalInstallerFileBytes + settingsBytes);

  const std::string dir = target.str() + "/";
  // Program items get the target directory put in front, while Windows items are sent as they were
  // written. Missing icon fields leave no trailing commas.
  EXPECT_EQ(conversation.commands,
            (std::vector<std::string>{
                "[CreateGroup(Quelin)]", "[AddItem(" + dir + "QUELIN4,Quelin 4,quelin.png,0)]",
                "[AddItem(" + dir + "README.TXT,Read me)]", "[AddItem(notepad NOTES,Notes)]"}));
  // The directory goes back to the window with a closing slash.
  EXPECT_EQ(window.dirName, dir);
  EXPECT_EQ(window.status, kInstalledText);
  EXPECT_EQ(window.progress, kGaugeFull);
  EXPECT_TRUE(window.finished);
  EXPECT_EQ(conversation.closes, 1);
  EXPECT_TRUE(window.stayOnTop);
}

// Three floppies mean two questions, since the first one is already in the drive when the run
// starts.
TEST_F(InstallRunSteps, ThreeFloppiesAskForEachNextOne) {
  window.dirName = target.str() + "/";
  state.FloppyCount = 3;
  Put("DISK1", "one");
  int disk = 1;
  // The fake window calls this while a question is open, which is when a user would change the
  // floppy. The files must be there before the answer is returned, because the run then reads the
  // folder again.
  window.whileAsking = [&] {
    // A question waits with a full bar and an ordinary window.
    EXPECT_EQ(window.progress, kGaugeFull);
    EXPECT_FALSE(window.stayOnTop);
    floppy.Swap();
    ++disk;
    // The counter has already gone up, so the first question brings DISK2.TX_, which expands to
    // DISK2.TXT.
    Put("DISK" + std::to_string(disk) + ".TX_", CompressedText("disk", 'T'));
  };
  Run();
  EXPECT_EQ(window.boxes,
            (std::vector<Box>{{Box::FloppyQuestion, "Insert floppy 2 into drive please..."},
                              {Box::FloppyQuestion, "Insert floppy 3 into drive please..."}}));
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"DISK1", "DISK2.TXT", "DISK3.TXT"}));
  EXPECT_EQ(window.status, kInstalledText);
  EXPECT_EQ(conversation.commands.size(), 2u);  // the group and its one (empty) item
}

TEST_F(InstallRunSteps, NoAtTheFirstQuestionCancelsAndKeepsWhatWasCopied) {
  state.FloppyCount = 2;
  Put("DISK1", "one");
  // The answer to the first question is no, which stands for the user canceling.
  window.answers = {false};
  Run();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Insert floppy 2 into drive please..."});
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"DISK1"});
  EXPECT_EQ(window.status, kCanceledText);
  EXPECT_FALSE(window.gaugeShown);
  EXPECT_TRUE(window.finished);
  EXPECT_TRUE(state.Canceled);
  // After a cancel no group is created, even though one floppy was copied.
  EXPECT_TRUE(conversation.commands.empty());
  EXPECT_TRUE(window.stayOnTop);
}

TEST_F(InstallRunSteps, FloppyCountZeroAsksOnceThenGoesOn) {
  state.FloppyCount = 0;
  Run();
  // A count of 0 doesn't skip the question: floppy 2 is asked for once, and the run then finishes
  // as usual.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Insert floppy 2 into drive please..."});
  EXPECT_EQ(window.status, kInstalledText);
}

TEST_F(InstallRunSteps, InstallerFilesAloneCopyNothingButCountAsFree) {
  Put("INSTALL.EXE", "12345");
  Measure();
  const std::int64_t free = state.SourceDiskFree;
  Run();
  Run();  // every pass of every run adds them again
  EXPECT_TRUE(TargetNames().empty());
  const std::int64_t settingsBytes =
      static_cast<std::int64_t>(fs::file_size(floppy.path() / "INSTALL.INI"));
  // Each run adds the 5 bytes of INSTALL.EXE and the size of INSTALL.INI, hence the factor 2.
  EXPECT_EQ(state.SourceDiskFree, free + 2 * (5 + settingsBytes));
}

// BOTH.DLL stands in both lists in different letter case and has to land in the Windows directory.
TEST_F(InstallRunSteps, DestinationsByNameWindowsDirectoryFirst) {
  state.WinDirFiles = {"both.dll", "win.ini"};
  state.SysDirFiles = {"BOTH.DLL", "SYS.DL_"};
  Put("BOTH.DLL", "b");
  Put("WIN.INI", "w");
  Put("SYS.DL_", CompressedText("s", 'L'));
  Put("MAIN", "m");
  Run();
  EXPECT_EQ(ReadText(windows.path() / "BOTH.DLL"), "b");
  EXPECT_EQ(ReadText(windows.path() / "WIN.INI"), "w");
  // The list is matched by the floppy name SYS.DL_, but the file is written under its expanded
  // name.
  EXPECT_EQ(ReadText(system.path() / "SYS.DLL"), "s");
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"MAIN"});
}

TEST_F(InstallRunSteps, TargetDirectoryWithOrWithoutSlashAndWithHome) {
  Put("A", "a");
  // Neither directory exists yet, so the run has to create it.
  for (const std::string& dir : {target.str() + "/new/", target.str() + "/new2"}) {
    window.dirName = dir;
    Run();
    EXPECT_EQ(ReadText(fs::path(dir) / "A"), "a") << dir;
    EXPECT_EQ(window.dirName.back(), '/') << dir;
  }
  // Copied into a string at once, because the pointer from getenv may no longer be valid after the
  // setenv below.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", target.str().c_str(), 1);
  window.dirName = "~/athome";
  state.ProgramItems = {{"A"}};
  // Drops the commands of the two earlier runs, so that index 1 below is this run's first item,
  // after its group.
  conversation = FakeConversation();
  Run();
  EXPECT_EQ(ReadText(target.path() / "athome" / "A"), "a");
  // The window keeps the tilde as typed, while the file and the command use the expanded path.
  EXPECT_EQ(window.dirName, "~/athome/");
  EXPECT_EQ(conversation.commands.at(1), "[AddItem(" + target.str() + "/athome/A,)]");
  ::setenv("HOME", home.c_str(), 1);
}

TEST_F(InstallRunSteps, SecondRunOverAReadOnlyTargetIsDenied) {
  // The mode 0444 is carried over to the target, and that is what makes the second run fail.
  Put("RO.TXT", "read only", 0444);
  // Run returns the error text of a run that failed, and an empty string otherwise.
  EXPECT_EQ(Run(), "");
  ASSERT_EQ(window.status, kInstalledText);
  conversation.commands.clear();
  EXPECT_EQ(Run(), "File access denied | " + (target.path() / "RO.TXT").string() +
                       ": the file is read-only");
  EXPECT_TRUE(conversation.commands.empty());
  EXPECT_FALSE(window.stayOnTop);  // the run ended inside the floppy loop
}

TEST_F(InstallRunSteps, BrokenCompressedFileStopsTheRunAndKeepsTheOldTarget) {
  const std::string good = CompressedText(std::string(3000, 'x') + "end", 'A');
  constexpr std::size_t kCutBytes = 2;
  // Two bytes short, so the file opens normally and fails during expansion.
  Put("A.DA_", good.substr(0, good.size() - kCutBytes));
  Put("B", "b");
  // The name that A.DA_ expands to, so the failing copy has an older file to preserve.
  WriteText(target.path() / "A.DAA", "old good A");
  EXPECT_EQ(Run(), std::string(kCopyFailedText) + " | " + floppy.str() + "/A.DA_ is damaged");
  // A.DA_ comes first in name order, and the run stops at the first failure, so B is never
  // reached.
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"A.DAA"});  // no B, no partial file
  EXPECT_EQ(ReadText(target.path() / "A.DAA"), "old good A");
  EXPECT_EQ(window.progress, 0);  // the failed file added nothing
  EXPECT_FALSE(window.finished);
  EXPECT_TRUE(conversation.commands.empty());
}

TEST_F(InstallRunSteps, TargetsThatAreRefusedBeforeAnythingIsCopied) {
  Put("A", "a");
  // A regular file used as a folder name makes creating the directory fail with "Not a directory".
  WriteText(target.path() / "FILE", "in the way");
  const struct {
    const char* name;
    std::string dir;
    std::string message;
  } cases[] = {
      {"a file in the way", target.str() + "/FILE/sub",
       "Create Directory has failed !!\n" + target.str() + "/FILE/sub: Not a directory"},
      {"no directory", "", "Enter the name of the directory to install to !!"},
      {"the floppy itself", floppy.str() + "/",
       "Cannot install into " + floppy.str() +
           "/ : it is the floppy itself, choose another directory !!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window for each case, so the box list below holds just this case's message.
    window = FakeWindow();
    window.dirName = c.dir;
    Run();
    EXPECT_EQ(window.boxes, (std::vector<Box>{{Box::Plain, c.message}}));
    // Refusals come before the copying starts: the window is on top as before and no gauge has
    // appeared.
    EXPECT_TRUE(window.stayOnTop);
    EXPECT_FALSE(window.gaugeShown);
  }
  EXPECT_EQ(ReadText(floppy.path() / "A"), "a");
  // No folder was made and no file copied by any of the three refusals.
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"FILE"});
  EXPECT_TRUE(conversation.commands.empty());
}

// A.BI_ expands to 200000 bytes, which is more than a full gauge by itself. Its share is dropped
// whole and not cut to the end of the bar.
TEST_F(InstallRunSteps, GaugeDropsAnIncrementAboveItsEnd) {
  constexpr std::size_t kExpandedBytes = 200000;  // far beyond the floppy's used bytes
  constexpr std::size_t kPlainBytes = 100;
  Put("A.BI_", CompressedText(std::string(kExpandedBytes, 'a'), 'N'));
  Put("B", std::string(kPlainBytes, 'b'));
  // Makes the run stop at the group step, so the gauge and status of the last copied file are
  // still there to check.
  conversation.startable = false;
  Run();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kGroupFailedText});
  // Only B's 100 bytes count, with the same whole-number division as the run's.
  EXPECT_EQ(window.progress, static_cast<int>(kPlainBytes * kGaugeFull / state.UsedBytes()));
  EXPECT_EQ(window.status, floppy.str() + "/B copied on Hard Drive");
  // Inside the file whose share is dropped the bar did not move.
  EXPECT_TRUE(std::all_of(window.paintedProgress.begin(), window.paintedProgress.end(),
                          [&](int p) { return p == 0 || p == window.progress; }));
}

TEST_F(InstallRunSteps, FailingProgramItemStillSendsTheWindowsItems) {
  window.groupTitle = "G";
  state.ProgramItems = {{"A"}, {"B"}, {"C"}};
  state.WinItems = {{"w1"}, {"w2"}};
  // Commands are counted from 0: the group is 0, A is 1 and B is 2.
  conversation.failHandOverAt = 2;  // the second program item
  Run();
  EXPECT_EQ(window.boxes, (std::vector<Box>{{Box::Information, kIconFailedText}}));
  const std::string dir = target.str() + "/";
  // B fails and C is not tried, but the Windows items after them are still sent. An item without a
  // title keeps the comma, as in "A,)".
  EXPECT_EQ(conversation.commands,
            (std::vector<std::string>{"[CreateGroup(G)]", "[AddItem(" + dir + "A,)]",
                                      "[AddItem(w1,)]", "[AddItem(w2,)]"}));
  EXPECT_FALSE(state.ItemsCreated);
  // A failed item keeps the run from being reported as installed, and the conversation is left
  // open.
  EXPECT_NE(window.status, kInstalledText);
  EXPECT_FALSE(window.finished);
  EXPECT_EQ(conversation.closes, 0);
}

TEST_F(InstallRunSteps, GroupStepFailures) {
  const struct {
    const char* name;
    std::string groupTitle;
    // Sets up the way in which the fake conversation fails.
    std::function<void(FakeConversation&)> arrange;
    std::string message;
    // How many commands the conversation recorded. A refused group still gives 2, so the item is
    // sent although the group was turned down, while a conversation that can't start gives 0.
    std::size_t commandsSent;
  } cases[] = {
      {"ProgMan not startable", "G", [](auto& c) { c.startable = false; }, kGroupFailedText, 0},
      {"ProgMan not startable, and the link says why", "G",
       [](auto& c) {
         c.startable = false;
         c.unreachable = "ProgMan does not answer, and its program cannot be started";
       },
       std::string(kGroupFailedText) +
           "\nProgMan does not answer, and its program cannot be started",
       0},
      {"group refused by ProgMan", "G", [](auto& c) { c.refuseAt = 0; }, kGroupFailedText, 2},
      {"item refused by ProgMan", "G", [](auto& c) { c.refuseAt = 1; }, kIconFailedText, 2},
      {"no answer", "G", [](auto& c) { c.noAnswerFrom = 1; },
       std::string(kIconFailedText) + "\nProgMan gave no answer", 2},
      {"refused with a reason", "G",
       [](auto& c) {
         c.refuseAt = 0;
         c.refusal =
             "/home/me/.local/share/desktop-directories/progman-g.directory: No space "
             "left on device";
       },
       std::string(kGroupFailedText) +
           "\n/home/me/.local/share/desktop-directories/progman-g.directory: No space left on "
           "device",
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window = FakeWindow();
    window.dirName = target.str();
    window.groupTitle = c.groupTitle;
    // With a single item, a complete exchange is two commands: the group is number 0 and the item
    // number 1.
    state.ProgramItems = {{"A"}};
    // Clears the failure set by the previous case and the commands it recorded.
    conversation = FakeConversation();
    c.arrange(conversation);
    Run();
    // When the conversation gives a reason, it follows the fixed text on a new line; otherwise the
    // fixed text stands alone.
    EXPECT_EQ(window.boxes, (std::vector<Box>{{Box::Information, c.message}}));
    EXPECT_EQ(conversation.commands.size(), c.commandsSent);
    EXPECT_NE(window.status, kInstalledText);
    EXPECT_FALSE(window.finished);
  }
}

}  // namespace
}  // namespace installer
