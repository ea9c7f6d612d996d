// The installation run without a window: a fake window records what the run
// shows and answers its questions, a fake conversation stands for ProgMan, and
// a floppy, a target and the Windows and System directories are temporary
// folders.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FloppyFolder.h"
#include "InstallPaths.h"
#include "InstallRun.h"
#include "Removal.h"
#include "TempDir.h"

namespace installer::testing {

using quelin::testing::TempDir;

struct Box {
  enum Kind { Plain, Information, FloppyQuestion, YesNo } kind;
  std::string text;
  bool operator==(const Box&) const = default;
};

inline void PrintTo(const Box& box, std::ostream* os) {
  *os << "{" << box.kind << ", \"" << box.text << "\"}";
}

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
  void PaintNow() override {
    paintedProgress.push_back(progress);
    if (whilePainting) whilePainting();
  }
  bool AskForFloppy(const std::string& text) override {
    boxes.push_back({Box::FloppyQuestion, text});
    // A run that asks for ever would hang the test.
    if (boxes.size() > kMostBoxes) throw std::runtime_error("the run keeps asking: " + text);
    if (whileAsking) whileAsking();
    return Answer();
  }
  bool AskYesNo(const std::string& text) override {
    boxes.push_back({Box::YesNo, text});
    return Answer();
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
  std::deque<bool> answers;  // to the questions; Yes once they run out
  std::function<void()> whileAsking;
  std::function<void()> whilePainting;
  std::vector<int> paintedProgress;

 private:
  static constexpr std::size_t kMostBoxes = 50;
  bool Answer() {
    if (answers.empty()) return true;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
};

class FakeConversation final : public GroupConversation {
 public:
  bool OpenLink() override {
    ++opens;
    open = startable;
    return open;
  }
  bool ExecuteMacro(const std::string& command) override {
    if (whileExecuting) whileExecuting(command);
    if (!open) return false;
    if (failHandOverAt && *failHandOverAt == static_cast<int>(commands.size())) {
      failHandOverAt.reset();
      return false;
    }
    commands.push_back(command);
    return true;
  }
  std::vector<Acknowledgement> CollectAcknowledgements(std::chrono::milliseconds) override {
    std::vector<Acknowledgement> answers;
    for (std::size_t i = collected_; i < commands.size(); ++i) {
      if (noAnswerFrom && static_cast<int>(i) >= *noAnswerFrom) break;
      const bool refused = refuseAt && *refuseAt == static_cast<int>(i);
      answers.push_back({!refused, refused ? refusal : ""});
    }
    collected_ = commands.size();
    return answers;
  }
  void CloseLink() override {
    ++closes;
    open = false;
  }
  std::string FailureReason() const override { return open ? "" : unreachable; }

  bool startable = true;
  std::string unreachable;  // the link's reason while it is not open
  bool open = false;
  std::optional<int> failHandOverAt;  // index of the command whose hand-over fails
  std::optional<int> refuseAt;        // ProgMan answers ERROR to this command
  std::string refusal;                // with this reason
  std::optional<int> noAnswerFrom;    // no answer from this command on
  std::vector<std::string> commands;
  std::function<void(const std::string&)> whileExecuting;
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
    state.RecordsDir = records.str();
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
  // What the error box would show, or "" when the run ended without one.
  std::string Run() {
    if (state.SourceDiskSize < 0) Measure();
    const auto ran = InstallRun(state, window, conversation).Run();
    if (ran) return "";
    return ran.error().detail.empty() ? ran.error().message
                                      : ran.error().message + " | " + ran.error().detail;
  }
  std::vector<std::string> TargetNames() const { return FileNames(target.path()); }
  // Where the run's Windows and System directories are, as a removal knows them.
  OtherFolders RunsOtherFolders() const { return {windows.str(), system.str()}; }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const Box& box : window.boxes) texts.push_back(box.text);
    return texts;
  }

  FloppyFolder floppy;
  TempDir target, windows, system, records;
  TInstallerState state;
  FakeWindow window;
  FakeConversation conversation;
};

}  // namespace installer::testing
