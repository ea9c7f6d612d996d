// One installation run: every floppy copied to its destinations, then the
// program group made over the ProgMan link. Plain C++: it shows and asks
// through the window interface and talks to ProgMan through the conversation
// interface, so tests drive it without widgets or a running service.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FloppyCheck.h"
#include "FloppyFile.h"
#include "InstallRecord.h"
#include "InstallerState.h"
#include "Result.h"
#include "RunSteps.h"

namespace installer {

// ProgMan's answer to one command.
struct Acknowledgement {
  bool ok = false;
  std::string reason;  // for a command it could not carry out
};

// The conversation with ProgMan as the run uses it.
class GroupConversation {
 public:
  virtual ~GroupConversation() = default;
  // Does nothing when the link is open; otherwise connects (the result is not used).
  virtual bool OpenLink() = 0;
  // Hands one command over without waiting; false when it could not be handed over.
  virtual bool ExecuteMacro(const std::string& command) = 0;
  // Bounded wait for ProgMan's answers to the commands handed over since the last
  // collect, in order; missing answers are left out.
  virtual std::vector<Acknowledgement> CollectAcknowledgements(std::chrono::milliseconds limit) = 0;
  virtual void CloseLink() = 0;
  // Why the last open or hand-over failed, when the link knows.
  virtual std::string FailureReason() const { return {}; }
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
  // A Yes/No question of the run; true only for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  virtual void ShowPlain(const std::string& text) = 0;
  virtual void ShowInformation(const std::string& text) = 0;
  // INSTALL goes away and QUIT takes the focus: nothing is left to install.
  virtual void ShowFinished() = 0;
};

inline constexpr int kGaugeFull = 100;  // percent
// How long the run waits for ProgMan to answer the commands it handed over.
inline constexpr std::chrono::milliseconds kAcknowledgementLimit{5000};
// Files named in the question before a replaced folder's files are only counted.
inline constexpr std::size_t kNamedReplacedFiles = 3;

inline constexpr const char* kCreateDirectoryFailedText = "Create Directory has failed !!";
inline constexpr const char* kGroupFailedText = "Group create has failed !!";
inline constexpr const char* kIconFailedText = "Icon create has failed !!";
inline constexpr const char* kCanceledText = "Installation canceled !!";
inline constexpr const char* kInstalledText = "Installation successfully terminated !!";

class InstallRun {
 public:
  // `steps`: told each moment of the run as it passes (RunSteps.h).
  InstallRun(TInstallerState& state, RunWindow& window, GroupConversation& conversation,
             StepWatch steps = {})
      : state_(state), window_(window), conversation_(conversation), steps_(std::move(steps)) {}

  // Copies every floppy and, unless the user gave up at a question, makes the
  // program group. Every end of the run is shown by the run itself, but a
  // file that cannot be copied: that ends the run at once with the error for
  // the error box.
  quelin::Status<> Run();

 private:
  // One floppy file of a pass, opened once when the pass starts.
  struct PassFile {
    std::string floppyName;
    quelin::Result<lz::FloppyFile, lz::FloppyFileError> file;
    std::string targetPath;  // empty when the file could not be opened
    // With the set's list: the digest of its entry, when the file has one.
    std::optional<Sha256Digest> expected{};
  };
  enum class End { GoOn, Stopped };

  quelin::Result<End> CopyFloppies();
  quelin::Status<> ReadSetMarks(const FloppyListing& firstFloppy);
  bool TargetDirectoryAcceptable(const std::string& targetDir);
  // The record this run adds to, and those of the other installations.
  void StartRecord(const std::string& targetDir);
  // On the disk before they are made.
  quelin::Status<> RecordFoldersToMake(const std::vector<std::string>& folders);
  // After a folder could not be made: the record names only what is there, and is gone
  // when it names nothing.
  void ForgetFoldersNotMade();
  // The Windows or System directory of a file, made when missing, recorded
  // with its identity before anything is put into it.
  quelin::Status<> PrepareOtherFolder(const std::string& folder);
  quelin::Result<End> CopyFloppyPass(const FloppyListing& floppy, const std::string& targetDir);
  std::vector<PassFile> OpenPassFiles(const FloppyListing& floppy, const std::string& targetDir);
  bool ReplacingAllowed(const std::vector<PassFile>& files, const std::string& targetDir);
  quelin::Status<> CopyPassFile(const PassFile& file);
  // Asks for floppy `wanted` until the right one is in the drive, or the
  // answer is not Yes (false). `floppy`: the floppy before, then the new one.
  bool AskForFloppy(unsigned wanted, FloppyListing& floppy);
  // The first name of the floppy that stands for a file of the set (listed,
  // an item's file or icon, a file of the Windows or System directory) and is
  // not a regular file, said as what it is.
  std::optional<std::string> PackageFileNotAFile(const FloppyListing& floppy) const;
  // The name a file is installed under: the set's own name for it when the
  // list has the file under another letter case, else its expanded name.
  std::string InstalledName(const std::string& expandedName,
                            const std::vector<std::string>& namesOnFloppy) const;
  // The gauge takes a value only within its range and keeps its own otherwise.
  void OfferProgress(int percent);
  void SetProgress(int percent);

  quelin::Status<> CreateProgramGroup();
  // The number of this run's menu items: above every recorded installation's.
  std::uint64_t NextItemOrder() const;
  // The record's entry for the item as it was `before` the group step (or none).
  void PutBackItem(const InstallRecord& before, const RecordedItem& item);
  // Why a program item's file would not work, or nullopt when it is in place.
  std::optional<std::string> BrokenProgramItem(const std::string& commandDir,
                                               const std::vector<TProgramItem>& items) const;
  quelin::Status<> SaveRecord();
  // The installer's own program beside the records, once a run.
  quelin::Status<> CopyInstallerBesideRecords();

  TInstallerState& state_;
  RunWindow& window_;
  GroupConversation& conversation_;
  StepWatch steps_;
  int progress_ = 0;
  std::optional<std::string> setName_;  // when the set's disks carry ids
  std::optional<ChecksumList> checksums_;
  InstallRecord record_;
  std::vector<InstallRecord> otherRecords_;
};

}  // namespace installer
