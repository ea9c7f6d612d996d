// The installation run without a window: a fake window records what the run
// shows and answers its questions, a fake conversation stands for ProgMan.
#include "InstallRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

#include "FloppyFolder.h"
#include "InstallErrors.h"
#include "InstallPaths.h"
#include "TempDir.h"

namespace installer {
namespace {

using quelin::testing::ReadText;
using quelin::testing::TempDir;
using quelin::testing::WriteText;

namespace fs = std::filesystem;

struct Box {
  enum Kind { Plain, Information, FloppyQuestion } kind;
  std::string text;
  bool operator==(const Box&) const = default;
};

class FakeWindow final : public RunWindow {
 public:
  std::string TargetDirectoryText() const override { return dirName; }
  void SetTargetDirectoryText(const std::string& text) override { dirName = text; }
  std::string GroupTitleText() const override { return groupTitle; }
  void SetStayOnTop(bool onTop) override { stayOnTop = onTop; }
  void ShowGauge(bool shown) override { gaugeShown = shown; }
  void ShowProgress(int percent) override {
    EXPECT_TRUE(percent >= 0 && percent <= kGaugeFull) << percent;
    progress = percent;
  }
  void ShowStatus(const std::string& text) override { status = text; }
  bool PaintDue() const override { return true; }
  void PaintNow() override { paintedProgress.push_back(progress); }
  bool AskForFloppy(const std::string& text) override {
    boxes.push_back({Box::FloppyQuestion, text});
    if (whileAsking) whileAsking();
    if (answers.empty()) return true;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void ShowPlain(const std::string& text) override { boxes.push_back({Box::Plain, text}); }
  void ShowInformation(const std::string& text) override {
    boxes.push_back({Box::Information, text});
  }
  void ShowFinished() override { finished = true; }

  std::string dirName;
  std::string groupTitle;
  bool stayOnTop = true;
  bool gaugeShown = false;
  int progress = 0;
  std::string status;
  bool finished = false;  // INSTALL gone
  std::vector<Box> boxes;
  std::deque<bool> answers;  // to the floppy questions; Yes once they run out
  std::function<void()> whileAsking;
  std::vector<int> paintedProgress;
};

class FakeConversation final : public GroupConversation {
 public:
  bool OpenLink() override {
    ++opens;
    open = startable;
    return open;
  }
  bool ExecuteMacro(const std::string& command) override {
    if (!open) return false;
    if (failHandOverAt && *failHandOverAt == static_cast<int>(commands.size())) {
      failHandOverAt.reset();
      return false;
    }
    commands.push_back(command);
    return true;
  }
  std::vector<bool> CollectAcknowledgements(std::chrono::milliseconds) override {
    std::vector<bool> carriedOut;
    for (std::size_t i = collected_; i < commands.size(); ++i) {
      if (noAnswerFrom && static_cast<int>(i) >= *noAnswerFrom) break;
      carriedOut.push_back(!(refuseAt && *refuseAt == static_cast<int>(i)));
    }
    collected_ = commands.size();
    return carriedOut;
  }
  void CloseLink() override {
    ++closes;
    open = false;
  }

  bool startable = true;
  bool open = false;
  std::optional<int> failHandOverAt;  // index of the command whose hand-over fails
  std::optional<int> refuseAt;        // ProgMan answers ERROR to this command
  std::optional<int> noAnswerFrom;    // no answer from this command on
  std::vector<std::string> commands;
  int opens = 0;
  int closes = 0;

 private:
  std::size_t collected_ = 0;
};

class InstallRunSteps : public ::testing::Test {
 protected:
  InstallRunSteps() {
    state.SourceDir = floppy.str() + "/";
    state.OwnProgramName = "install";
    state.WinDir = windows.str();
    state.SysDir = system.str();
    state.ProgramItems = {TProgramItem{}};  // a run always has at least one
    window.dirName = target.str();
    Put("INSTALL.INI", "[Install]\n");
  }

  void Put(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
    floppy.Put(name, bytes, mode);
  }
  // The floppy as measured when the program started.
  void Measure() {
    const SourceFigures figures = MeasureSource(state.SourceDir);
    state.SourceDiskSize = figures.size;
    state.SourceDiskFree = figures.free;
  }
  void Run() {
    if (state.SourceDiskSize < 0) Measure();
    InstallRun(state, window, conversation).Run();
  }
  std::vector<std::string> TargetNames() const { return FileNames(target.path()); }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const Box& box : window.boxes) texts.push_back(box.text);
    return texts;
  }

  FloppyFolder floppy;
  TempDir target, windows, system;
  TInstallerState state;
  FakeWindow window;
  FakeConversation conversation;
};

TEST_F(InstallRunSteps, OneFloppyCopiesExpandsAndCreatesTheGroup) {
  window.groupTitle = "Quelin";
  state.ProgramItems = {{"QUELIN4", "Quelin 4", "quelin.png", "0"}, {"README.TXT", "Read me"}};
  state.WinItems = {{"notepad NOTES", "Notes"}};
  floppy.PutTypicalFiles();
  Measure();
  const std::int64_t freeAtStart = state.SourceDiskFree;
  Run();

  EXPECT_TRUE(window.boxes.empty());
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"NOTES", "QUELIN4", "README.TXT"}));
  EXPECT_EQ(ReadText(target.path() / "QUELIN4"), "calculator program, calculator program");
  EXPECT_EQ(ReadText(target.path() / "README.TXT"), "read me, read me, read me");
  EXPECT_EQ(ReadText(target.path() / "NOTES"), "plain notes");
  EXPECT_EQ(PermissionsOf(target.path() / "QUELIN4"), 0755u);
  EXPECT_EQ(PermissionsOf(target.path() / "README.TXT"), 0444u);
  const auto settingsBytes =
      static_cast<std::int64_t>(fs::file_size(floppy.path() / "INSTALL.INI"));
  EXPECT_EQ(state.SourceDiskFree, freeAtStart + kTypicalInstallerFileBytes + settingsBytes);

  const std::string dir = target.str() + "/";
  EXPECT_EQ(conversation.commands,
            (std::vector<std::string>{
                "[CreateGroup(Quelin)]", "[AddItem(" + dir + "QUELIN4,Quelin 4,quelin.png,0)]",
                "[AddItem(" + dir + "README.TXT,Read me)]", "[AddItem(notepad NOTES,Notes)]"}));
  EXPECT_EQ(window.dirName, dir);
  EXPECT_EQ(window.status, kInstalledText);
  EXPECT_EQ(window.progress, kGaugeFull);
  EXPECT_TRUE(window.finished);
  EXPECT_EQ(conversation.closes, 1);
  EXPECT_TRUE(window.stayOnTop);
}

TEST_F(InstallRunSteps, ThreeFloppiesAskForEachNextOne) {
  window.dirName = target.str() + "/";
  state.FloppyCount = 3;
  Put("DISK1", "one");
  int disk = 1;
  window.whileAsking = [&] {
    // A question waits with a full bar and an ordinary window.
    EXPECT_EQ(window.progress, kGaugeFull);
    EXPECT_FALSE(window.stayOnTop);
    floppy.Swap();
    ++disk;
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
  window.answers = {false};
  Run();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Insert floppy 2 into drive please..."});
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"DISK1"});
  EXPECT_EQ(window.status, kCanceledText);
  EXPECT_FALSE(window.gaugeShown);
  EXPECT_TRUE(window.finished);
  EXPECT_TRUE(state.Canceled);
  EXPECT_TRUE(conversation.commands.empty());
  EXPECT_TRUE(window.stayOnTop);
}

TEST_F(InstallRunSteps, FloppyCountZeroAsksOnceThenGoesOn) {
  state.FloppyCount = 0;
  Run();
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
  EXPECT_EQ(state.SourceDiskFree, free + 2 * (5 + settingsBytes));
}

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
  EXPECT_EQ(ReadText(system.path() / "SYS.DLL"), "s");
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"MAIN"});
}

TEST_F(InstallRunSteps, TargetDirectoryWithOrWithoutSlashAndWithHome) {
  Put("A", "a");
  for (const std::string& dir : {target.str() + "/new/", target.str() + "/new2"}) {
    window.dirName = dir;
    Run();
    EXPECT_EQ(ReadText(fs::path(dir) / "A"), "a") << dir;
    EXPECT_EQ(window.dirName.back(), '/') << dir;
  }
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", target.str().c_str(), 1);
  window.dirName = "~/athome";
  state.ProgramItems = {{"A"}};
  conversation = FakeConversation();
  Run();
  EXPECT_EQ(ReadText(target.path() / "athome" / "A"), "a");
  EXPECT_EQ(window.dirName, "~/athome/");
  EXPECT_EQ(conversation.commands.at(1), "[AddItem(" + target.str() + "/athome/A,)]");
  ::setenv("HOME", home.c_str(), 1);
}

TEST_F(InstallRunSteps, SecondRunOverAReadOnlyTargetIsDenied) {
  Put("RO.TXT", "read only", 0444);
  Run();
  ASSERT_EQ(window.status, kInstalledText);
  conversation.commands.clear();
  try {
    Run();
    ADD_FAILURE() << "the second run went through";
  } catch (const InstallError& error) {
    EXPECT_STREQ(error.what(), "File access denied");
  }
  EXPECT_TRUE(conversation.commands.empty());
  EXPECT_FALSE(window.stayOnTop);  // the run ended inside the floppy loop
}

TEST_F(InstallRunSteps, BrokenCompressedFileStopsTheRunAndKeepsTheOldTarget) {
  const std::string good = CompressedText(std::string(3000, 'x') + "end", 'A');
  constexpr std::size_t kCutBytes = 2;
  Put("A.DA_", good.substr(0, good.size() - kCutBytes));
  Put("B", "b");
  WriteText(target.path() / "A.DAA", "old good A");
  EXPECT_THROW(
      {
        try {
          Run();
        } catch (const InstallError& error) {
          EXPECT_STREQ(error.what(), kCopyFailedText);
          throw;
        }
      },
      InstallError);
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"A.DAA"});  // no B, no partial file
  EXPECT_EQ(ReadText(target.path() / "A.DAA"), "old good A");
  EXPECT_EQ(window.progress, 0);  // the failed file added nothing
  EXPECT_FALSE(window.finished);
  EXPECT_TRUE(conversation.commands.empty());
}

TEST_F(InstallRunSteps, TargetsThatAreRefusedBeforeAnythingIsCopied) {
  Put("A", "a");
  WriteText(target.path() / "FILE", "in the way");
  const struct {
    const char* name;
    std::string dir;
    std::string message;
  } cases[] = {
      {"a file in the way", target.str() + "/FILE/sub", "Create Directory has failed !!"},
      {"no directory", "", "Enter the name of the directory to install to !!"},
      {"the floppy itself", floppy.str() + "/",
       "Cannot install into " + floppy.str() +
           "/ : it is the floppy itself, choose another directory !!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window = FakeWindow();
    window.dirName = c.dir;
    Run();
    EXPECT_EQ(window.boxes, (std::vector<Box>{{Box::Plain, c.message}}));
    EXPECT_TRUE(window.stayOnTop);
    EXPECT_FALSE(window.gaugeShown);
  }
  EXPECT_EQ(ReadText(floppy.path() / "A"), "a");
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"FILE"});
  EXPECT_TRUE(conversation.commands.empty());
}

TEST_F(InstallRunSteps, GaugeDropsAnIncrementAboveItsEnd) {
  constexpr std::size_t kExpandedBytes = 200000;  // far beyond the floppy's used bytes
  constexpr std::size_t kPlainBytes = 100;
  Put("A.BI_", CompressedText(std::string(kExpandedBytes, 'a'), 'N'));
  Put("B", std::string(kPlainBytes, 'b'));
  conversation.startable = false;
  Run();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kGroupFailedText});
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
  conversation.failHandOverAt = 2;  // the second program item
  Run();
  EXPECT_EQ(window.boxes, (std::vector<Box>{{Box::Information, kIconFailedText}}));
  const std::string dir = target.str() + "/";
  EXPECT_EQ(conversation.commands,
            (std::vector<std::string>{"[CreateGroup(G)]", "[AddItem(" + dir + "A,)]",
                                      "[AddItem(w1,)]", "[AddItem(w2,)]"}));
  EXPECT_FALSE(state.ItemsCreated);
  EXPECT_NE(window.status, kInstalledText);
  EXPECT_FALSE(window.finished);
  EXPECT_EQ(conversation.closes, 0);
}

TEST_F(InstallRunSteps, GroupStepFailures) {
  const struct {
    const char* name;
    std::string groupTitle;
    std::function<void(FakeConversation&)> arrange;
    std::string message;
    std::size_t commandsSent;
  } cases[] = {
      {"ProgMan not startable", "G", [](auto& c) { c.startable = false; }, kGroupFailedText, 0},
      {"group refused by ProgMan", "G", [](auto& c) { c.refuseAt = 0; }, kGroupFailedText, 2},
      {"item refused by ProgMan", "G", [](auto& c) { c.refuseAt = 1; }, kIconFailedText, 2},
      {"no answer", "G", [](auto& c) { c.noAnswerFrom = 1; }, kIconFailedText, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window = FakeWindow();
    window.dirName = target.str();
    window.groupTitle = c.groupTitle;
    state.ProgramItems = {{"A"}};
    conversation = FakeConversation();
    c.arrange(conversation);
    Run();
    EXPECT_EQ(window.boxes, (std::vector<Box>{{Box::Information, c.message}}));
    EXPECT_EQ(conversation.commands.size(), c.commandsSent);
    EXPECT_NE(window.status, kInstalledText);
    EXPECT_FALSE(window.finished);
  }
}

}  // namespace
}  // namespace installer
