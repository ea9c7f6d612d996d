// One installation run: every floppy copied to its destinations, then the
// program group made over the ProgMan link. Plain C++: it shows and asks
// through the window interface and talks to ProgMan through the conversation
// interface, so tests drive it without widgets or a running service.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "InstallerState.h"

namespace installer {

// The conversation with ProgMan as the run uses it.
class GroupConversation {
 public:
  virtual ~GroupConversation() = default;
  // Does nothing when the link is open; otherwise connects (the result is not used).
  virtual bool OpenLink() = 0;
  // Hands one command over without waiting; false when it could not be handed over.
  virtual bool ExecuteMacro(const std::string& command) = 0;
  // Bounded wait for ProgMan's answers to the commands handed over since the last
  // collect: whether each was carried out, in order; missing answers are left out.
  virtual std::vector<bool> CollectAcknowledgements(std::chrono::milliseconds limit) = 0;
  virtual void CloseLink() = 0;
};

// What the run shows and asks in the installer's window.
class RunWindow {
 public:
  virtual ~RunWindow() = default;
  // The target directory field (DirName) and the group name field (GroupTitle).
  virtual std::string TargetDirectoryText() const = 0;
  virtual void SetTargetDirectoryText(const std::string& text) = 0;
  virtual std::string GroupTitleText() const = 0;
  // While floppies are copied and asked for, the window is not top-most.
  virtual void SetStayOnTop(bool onTop) = 0;
  virtual void ShowGauge(bool shown) = 0;
  virtual void ShowProgress(int percent) = 0;  // within 0 to kGaugeFull
  // The status line: the last file copied, or how the run ended.
  virtual void ShowStatus(const std::string& text) = 0;
  // Keeping the window painted while the run holds the GUI thread: whether a
  // paint is due (cheap, asked inside a file's copy) and a paint at once.
  virtual bool PaintDue() const = 0;
  virtual void PaintNow() = 0;
  // The floppy question; true only for Yes. The busy cursor is lifted while it waits.
  virtual bool AskForFloppy(const std::string& text) = 0;
  virtual void ShowPlain(const std::string& text) = 0;
  virtual void ShowInformation(const std::string& text) = 0;
  // INSTALL goes away and QUIT takes the focus: nothing is left to install.
  virtual void ShowFinished() = 0;
};

inline constexpr int kGaugeFull = 100;  // percent
// How long the run waits for ProgMan to answer the commands it handed over.
inline constexpr std::chrono::milliseconds kAcknowledgementLimit{5000};

inline constexpr const char* kGroupFailedText = "Group create has failed !!";
inline constexpr const char* kIconFailedText = "Icon create has failed !!";
inline constexpr const char* kCanceledText = "Installation canceled !!";
inline constexpr const char* kInstalledText = "Installation successfully terminated !!";

class InstallRun {
 public:
  InstallRun(TInstallerState& state, RunWindow& window, GroupConversation& conversation)
      : state_(state), window_(window), conversation_(conversation) {}

  // Copies every floppy and, unless the user gave up at a floppy question,
  // makes the program group. A file that cannot be copied ends the run at once
  // with an InstallError whose text is for the error box.
  void Run();

 private:
  // The two halves of the run; false when the run ends there.
  bool CopyFloppies();
  void CreateProgramGroup();
  bool TargetDirectoryAcceptable(const std::string& targetDir);
  void CopyFloppyPass(const std::string& targetDir);
  void CopyOneFile(const std::string& sourcePath, const std::string& targetPath,
                   mode_t permissions);
  std::string ExpandedTargetName(const std::string& floppyName) const;
  // The gauge takes a value only within its range and keeps its own otherwise.
  void OfferProgress(int percent);
  void SetProgress(int percent);
  bool Execute(const std::string& command);

  TInstallerState& state_;
  RunWindow& window_;
  GroupConversation& conversation_;
  int progress_ = 0;
};

}  // namespace installer
