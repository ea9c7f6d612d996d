// The second half of an installation run: the program group over the ProgMan
// link, the check that its items work, and the record of what was installed.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "CopyOneFile.h"
#include "InstallErrors.h"
#include "InstallPaths.h"
#include "InstallRun.h"
#include "ProgManCommands.h"
#include "ProgramContent.h"
#include "RegularFile.h"
#include "Utf8Text.h"

namespace installer {

namespace {

constexpr const char* kNoAnswerText = "ProgMan gave no answer";

// Only programs are run; a document item is opened, whatever its bits.
bool IsProgramFile(const std::string& path) {
  const auto file = quelin::OpenRegularFile(path);
  return file && quelin::FileLooksLikeProgram(file->get());
}

std::vector<std::string> NamesIn(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A file of the item named as the floppy named it (INSTALL.INI's names, in
// any letter case as on FAT): the name the file has in the directory.
std::string AsNamedIn(const std::vector<std::string>& names, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return name;
  return FindIgnoringCase(names, name).value_or(name);
}

// The settings' items with their file and icon named as they are in `directory`.
std::vector<TProgramItem> ItemsAsInstalled(const std::vector<TProgramItem>& items,
                                           const std::string& directory) {
  const std::vector<std::string> names = NamesIn(directory);
  std::vector<TProgramItem> installed = items;
  for (TProgramItem& item : installed) {
    item.FileName = AsNamedIn(names, item.FileName);
    item.IconFile = AsNamedIn(names, item.IconFile);
  }
  return installed;
}

}  // namespace

std::optional<std::string> InstallRun::BrokenProgramItem(
    const std::string& commandDir, const std::vector<TProgramItem>& items) const {
  for (const TProgramItem& item : items) {
    const std::string path = commandDir + item.FileName;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return SystemReason(path, errno);
    if (S_ISDIR(info.st_mode)) continue;  // opened by the desktop's opener
    if (!S_ISREG(info.st_mode)) return path + ": not a regular file";
    if (IsProgramFile(path) && ::access(path.c_str(), X_OK) != 0) {
      return path + ": a program without permission to run";
    }
  }
  return std::nullopt;
}

quelin::Status<> InstallRun::SaveRecord() {
  if (state_.RecordsDir.empty()) return quelin::Done{};
  if (const auto copied = CopyInstallerBesideRecords(); !copied) return copied;
  if (const auto saved = installer::SaveRecord(state_.RecordsDir, record_); !saved) return saved;
  TellStep(steps_, "record saved");
  return quelin::Done{};
}

quelin::Status<> InstallRun::CopyInstallerBesideRecords() {
  // Before the first record, so that every record is removed as the README says, without
  // a floppy; alone, the copy goes at the next start.
  const std::string copy = JoinPath(state_.RecordsDir, std::string(kInstallerCopyName));
  if (state_.InstallerProgram.empty() || SamePlace(state_.InstallerProgram, copy)) {
    return quelin::Done{};
  }
  if (const auto made = MakeRecordsFolder(state_.RecordsDir); !made) return made;
  const auto program = lz::FloppyFile::Open(state_.InstallerProgram);
  if (!program) {
    return quelin::Fail(kRecordNotWrittenText,
                        SystemReason(state_.InstallerProgram, program.error().code));
  }
  const auto copied = CopyOneFile(*program, copy);
  if (!copied) return quelin::Fail(kRecordNotWrittenText, copied.error().detail);
  state_.InstallerProgram = copy;  // once a run
  TellStep(steps_, "installer copied beside the records");
  return quelin::Done{};
}

std::uint64_t InstallRun::NextItemOrder() const {
  std::uint64_t last = record_.LastItemOrder();
  for (const InstallRecord& other : otherRecords_) last = std::max(last, other.LastItemOrder());
  return last + 1;
}

void InstallRun::PutBackItem(const InstallRecord& before, const RecordedItem& item) {
  const auto earlier = std::find_if(before.items.begin(), before.items.end(),
                                    [&](const RecordedItem& old) { return old.SameItem(item); });
  if (earlier != before.items.end()) {
    record_.RecordItem(*earlier);
  } else {
    record_.ForgetItem(item);
  }
}

quelin::Status<> InstallRun::CreateProgramGroup() {
  conversation_.OpenLink();
  const std::string group = window_.GroupTitleText();
  const std::string groupCommand = GroupCommand(group, state_.GroupFile);
  std::string targetDir = window_.TargetDirectoryText();
  if (targetDir.empty() || targetDir.back() != '/') targetDir += '/';
  // Desktop entries need an absolute command line.
  const std::string commandDir = AbsoluteDirectory(targetDir);
  const std::vector<TProgramItem> programItems = ItemsAsInstalled(state_.ProgramItems, commandDir);

  // Every item this run hands over, program items first, numbered as the newest.
  const std::uint64_t order = NextItemOrder();
  std::vector<RecordedItem> planned;
  for (const TProgramItem& item : programItems) {
    planned.push_back(
        {group, item.Title, groupCommand, ProgramItemCommand(commandDir, item), order});
  }
  for (const TWinItem& item : state_.WinItems) {
    planned.push_back({group, item.Title, groupCommand, WindowsItemCommand(item), order});
  }
  // On the disk before ProgMan makes anything of it: whatever it makes then, a failed
  // run's or a killed one's, the record names. What was not handed over, or was refused,
  // is taken back out of it below.
  const InstallRecord before = record_;
  record_.RecordGroup(group);
  for (const RecordedItem& item : planned) record_.RecordItem(item);
  if (const auto saved = SaveRecord(); !saved) return saved;

  const bool groupHandedOver = conversation_.ExecuteMacro(groupCommand);
  if (groupHandedOver) TellStep(steps_, "command handed over " + groupCommand);
  if (!groupHandedOver) {
    window_.ShowInformation(WithReason(kGroupFailedText, conversation_.FailureReason()));
    // ProgMan never heard of the group nor its items: nothing of them is to be taken out.
    for (const RecordedItem& item : planned) PutBackItem(before, item);
    record_.groups = before.groups;
    return SaveRecord();
  }
  window_.SetTargetDirectoryText(targetDir);

  state_.ItemsCreated = true;
  std::vector<std::size_t> handedOver;  // indexes into `planned`
  const auto sendItems = [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
      if (!conversation_.ExecuteMacro(planned[i].itemCommand)) {
        window_.ShowInformation(WithReason(kIconFailedText, conversation_.FailureReason()));
        state_.ItemsCreated = false;
        return;
      }
      handedOver.push_back(i);
      TellStep(steps_, "command handed over " + planned[i].itemCommand);
    }
  };
  sendItems(0, programItems.size());
  sendItems(programItems.size(), planned.size());
  // The items skipped after a failed hand-over were never made.
  for (std::size_t i = 0; i < planned.size(); ++i) {
    if (std::find(handedOver.begin(), handedOver.end(), i) == handedOver.end()) {
      PutBackItem(before, planned[i]);
    }
  }

  // Success is reported only when ProgMan carried out every command and every
  // program item's file is in place and runs.
  const std::vector<Acknowledgement> answers =
      conversation_.CollectAcknowledgements(kAcknowledgementLimit);
  TellStep(steps_, "answers collected");
  // Answer 0 is the group's; answer k that of the item handed over k-th. An item without
  // an answer may have been made: it stays recorded.
  for (std::size_t k = 1; k < answers.size() && k <= handedOver.size(); ++k) {
    if (!answers[k].ok) PutBackItem(before, planned[handedOver[k - 1]]);
  }
  if (!state_.ItemsCreated) return SaveRecord();
  for (std::size_t i = 0; i <= handedOver.size(); ++i) {
    if (i >= answers.size() || !answers[i].ok) {
      const std::string why = i >= answers.size() ? kNoAnswerText : answers[i].reason;
      window_.ShowInformation(WithReason(i == 0 ? kGroupFailedText : kIconFailedText, why));
      return SaveRecord();
    }
  }
  if (const auto broken = BrokenProgramItem(commandDir, programItems)) {
    window_.ShowInformation(WithReason(kIconFailedText, *broken));
    return SaveRecord();
  }
  if (const auto saved = SaveRecord(); !saved) return saved;
  SetProgress(kGaugeFull);
  window_.ShowStatus(kInstalledText);
  conversation_.CloseLink();
  window_.ShowFinished();
  return quelin::Done{};
}

}  // namespace installer
