#include "InstallRun.h"

#include <sys/stat.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "CopyOneFile.h"
#include "FileIo.h"
#include "FileKind.h"
#include "Folder.h"
#include "InstallErrors.h"
#include "InstallPaths.h"
#include "SzddCompress.h"
#include "Utf8Text.h"

namespace installer {

namespace {

namespace fs = std::filesystem;

bool GaugeTakes(int percent) {
  return percent >= 0 && percent <= kGaugeFull;
}

// Looks at the name itself without following a link, so a dangling symbolic link counts as
// existing. A path that cannot be examined counts as absent.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// A file that fails adds nothing to the bar, not even what its copy showed so far.
class ProgressRollback {
 public:
  ProgressRollback(int& progress, RunWindow& window)
      : progress_(progress), window_(window), before_(progress) {}
  ProgressRollback(const ProgressRollback&) = delete;
  ProgressRollback& operator=(const ProgressRollback&) = delete;
  // Runs on every way out of the copy, so an early return needs no reset of its own; only Keep()
  // lets the new figure stand.
  ~ProgressRollback() {
    if (kept_) return;
    progress_ = before_;
    window_.ShowProgress(before_);
  }
  void Keep() { kept_ = true; }

 private:
  int& progress_;
  RunWindow& window_;
  int before_;
  bool kept_ = false;
};

// Names at most kNamedReplacedFiles files and counts the rest. Two names give "A and B", three
// give "A, B and C", five give "A, B, C and 2 more".
std::string ReplaceQuestion(const std::string& targetDir, const std::vector<std::string>& names) {
  std::string text = "The folder " + targetDir + " already holds files that this installation " +
                     "would replace: ";
  const std::size_t named = std::min(names.size(), kNamedReplacedFiles);
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  if (names.size() > named) text += " and " + std::to_string(names.size() - named) + " more";
  return text + ". Replace them?";
}

}  // namespace

// A stopped copying returns success: the user has already been told, and no program group is made.
quelin::Status<> InstallRun::Run() {
  const auto copied = CopyFloppies();
  if (!copied) return copied.error();
  if (*copied == End::Stopped) return quelin::Done{};
  return CreateProgramGroup();
}

void InstallRun::SetProgress(int percent) {
  progress_ = percent;
  window_.ShowProgress(percent);
}

void InstallRun::OfferProgress(int percent) {
  if (GaugeTakes(percent)) SetProgress(percent);
}

bool InstallRun::TargetDirectoryAcceptable(const std::string& targetDir) {
  if (targetDir.empty()) {
    window_.ShowPlain("Enter the name of the directory to install to !!");
    return false;
  }
  std::vector<std::string> destinations = {targetDir};
  // The Windows and System directories matter only when the settings send files there; otherwise
  // they may even be the floppy.
  if (!state_.WinDirFiles.empty()) destinations.push_back(state_.WinDir);
  if (!state_.SysDirFiles.empty()) destinations.push_back(state_.SysDir);
  for (const std::string& destination : destinations) {
    if (SamePlace(ExpandHome(destination), state_.SourceDir)) {
      window_.ShowPlain("Cannot install into " + destination +
                        " : it is the floppy itself, choose another directory !!");
      return false;
    }
  }
  return true;
}

quelin::Status<> InstallRun::ReadSetMarks(const FloppyListing& firstFloppy) {
  setName_.reset();
  checksums_.reset();
  if (firstFloppy.id && firstFloppy.id->number == 1) setName_ = firstFloppy.id->set;
  // What stands in a set file's place never turns checking off unsaid.
  if (const auto notAFile = SetFileNotAFile(firstFloppy, state_.SourceDir)) {
    return quelin::Fail(kCopyFailedText, *notAFile);
  }
  std::vector<std::string> names;
  for (const FoundFile& file : firstFloppy.files) names.push_back(file.name);
  const std::optional<std::string> listName = FindIgnoringCase(names, kChecksumListName);
  const bool listCarried = setName_ && !firstFloppy.id->checksumList.empty();
  if (!listName) {
    if (!listCarried) return quelin::Done{};
    return quelin::Fail(kCopyFailedText,
                        "the checksum list " +
                            JoinPath(state_.SourceDir, std::string(kChecksumListName)) + " that " +
                            DiskIdName(1) + " names is missing");
  }
  const std::string path = JoinPath(state_.SourceDir, *listName);
  const auto text = lz::ReadFileStart(path, kMaxSetFileBytes);
  if (!text) return quelin::Fail(kCopyFailedText, quelin::FileProblem(path, text.error()));
  auto list = ParseChecksumList(*text);
  if (!list) return quelin::Fail(kCopyFailedText, path + " is damaged: " + list.error().message);
  checksums_ = std::move(list).value();
  return quelin::Done{};
}

// The folders that would have to be made for `directory`, parents first, each absolute
// with its '/'.
std::vector<std::string> FoldersToMake(const std::string& directory) {
  std::vector<std::string> missing;
  for (fs::path folder = fs::path(AbsoluteDirectory(directory)).parent_path();
       !folder.empty() && !Exists(folder.string()); folder = folder.parent_path()) {
    missing.insert(missing.begin(), AbsoluteDirectory(folder.string()));
    if (folder == folder.root_path()) break;
  }
  return missing;
}

quelin::Status<> InstallRun::RecordFoldersToMake(const std::vector<std::string>& folders) {
  if (folders.empty()) return quelin::Done{};
  for (const std::string& folder : folders) record_.RecordMadeFolder(folder);
  return SaveRecord();
}

void InstallRun::ForgetFoldersNotMade() {
  std::erase_if(record_.madeFolders, [](const MadeFolder& folder) { return !Exists(folder.path); });
  const bool empty = record_.files.empty() && record_.groups.empty() && record_.items.empty() &&
                     record_.folders.empty() && record_.madeFolders.empty();
  if (empty && !state_.RecordsDir.empty()) {
    ::unlink(RecordPath(state_.RecordsDir, record_.directory).c_str());
  } else {
    (void)SaveRecord();  // the failure shown is the folder's
  }
}

quelin::Result<InstallRun::End> InstallRun::CopyFloppies() {
  const std::string typedDir = ExpandHome(window_.TargetDirectoryText());
  if (!TargetDirectoryAcceptable(typedDir)) return End::Stopped;
  // Whatever the run before left in the drive, the first pass copies floppy 1.
  FloppyListing floppy = ListFloppy(state_.SourceDir);
  // (A set file in another form than a file ends the run below, by name.)
  const bool askForFirst = !SetFileNotAFile(floppy, state_.SourceDir) &&
                           NotFirstFloppyText(floppy, setName_, state_.SourceDir);
  if (askForFirst && !AskForFloppy(1, floppy)) {
    state_.Canceled = true;
    window_.ShowStatus(kCanceledText);
    window_.ShowFinished();
    return End::Stopped;
  }
  if (const auto marks = ReadSetMarks(floppy); !marks) return marks.error();

  // The folders made for the installation are in its record before they are made, so
  // that a run killed at any moment leaves nothing the record does not name.
  const std::vector<std::string> toMake = FoldersToMake(typedDir);
  std::string targetDir = toMake.empty() ? InstallationDirectory(typedDir) : toMake.back();
  StartRecord(targetDir);
  if (const auto recorded = RecordFoldersToMake(toMake); !recorded) return recorded.error();
  std::error_code error;
  if (!fs::is_directory(typedDir, error)) {
    fs::create_directories(typedDir, error);
    if (!error) TellStep(steps_, "folders made for " + typedDir);
    if (error || !fs::is_directory(typedDir)) {
      const mode_t found = quelin::FileTypeAt(typedDir);
      const std::string why =
          found != 0 && found != S_IFDIR
              ? typedDir + " is not a directory: it is " + std::string(quelin::FileTypeName(found))
              : typedDir + ": " + (error ? error.message() : std::strerror(ENOTDIR));
      ForgetFoldersNotMade();
      window_.ShowPlain(WithReason(kCreateDirectoryFailedText, why));
      return End::Stopped;
    }
  }
  // The folder the files go into, opened by its own name: the record keeps
  // which directory it is.
  const auto opened = quelin::OpenFolder(targetDir);
  const auto identity = opened ? IdentityOf(opened->get()) : std::nullopt;
  if (!identity) {
    window_.ShowPlain(WithReason(kCreateDirectoryFailedText,
                                 opened ? SystemReason(targetDir, errno)
                                        : quelin::FolderProblem(targetDir, opened.error())));
    return End::Stopped;
  }
  // A directory made anew at the same path is the one installed into now.
  record_.identity = *identity;

  window_.SetStayOnTop(false);
  state_.CurrentFloppy = 1;
  do {
    window_.ShowGauge(true);
    SetProgress(0);
    window_.PaintNow();  // the window as the pass starts, and no answered box left on it
    const auto pass = CopyFloppyPass(floppy, targetDir);
    if (!pass) return pass.error();
    if (*pass == End::Stopped) {
      window_.SetStayOnTop(true);
      window_.ShowGauge(false);
      window_.ShowStatus(kCanceledText);
      return End::Stopped;
    }
    if (state_.CurrentFloppy != state_.FloppyCount) {
      SetProgress(kGaugeFull);
      if (!AskForFloppy(state_.CurrentFloppy + 1, floppy)) {
        state_.CurrentFloppy = state_.FloppyCount;
        state_.Canceled = true;
      }
    }
    ++state_.CurrentFloppy;
  } while (state_.CurrentFloppy <= state_.FloppyCount);
  window_.SetStayOnTop(true);

  if (state_.Canceled) {
    window_.ShowGauge(false);
    window_.ShowStatus(kCanceledText);
    window_.ShowFinished();
    return End::Stopped;
  }
  return End::GoOn;
}

void InstallRun::StartRecord(const std::string& targetDir) {
  // An earlier installation into the same directory goes on in its record.
  record_ = InstallRecord{targetDir};
  otherRecords_.clear();
  // Without a records directory the record still grows in memory, so a later floppy of this run
  // can replace a file from an earlier one without a question.
  if (!state_.RecordsDir.empty()) {
    for (InstallRecord& recorded : LoadAllRecords(state_.RecordsDir)) {
      if (recorded.directory == targetDir) {
        record_ = std::move(recorded);
      } else {
        otherRecords_.push_back(std::move(recorded));
      }
    }
  }
  // An earlier record keeps its set name when this floppy carries none.
  if (setName_) record_.set = *setName_;
}

quelin::Status<> InstallRun::PrepareOtherFolder(const std::string& folder) {
  if (const auto recorded = RecordFoldersToMake(FoldersToMake(folder)); !recorded) return recorded;
  std::error_code ignored;  // whatever fails shows in the open
  if (fs::create_directories(folder, ignored)) TellStep(steps_, "folders made for " + folder);
  const auto opened = quelin::OpenFolder(folder);
  if (!opened) {
    ForgetFoldersNotMade();
    return quelin::Fail(kCreateDirectoryFailedText, quelin::FolderProblem(folder, opened.error()));
  }
  const std::optional<FolderIdentity> identity = IdentityOf(opened->get());
  if (!identity) return quelin::Fail(kCreateDirectoryFailedText, SystemReason(folder, errno));
  const RecordedFolder* recorded = record_.FolderAt(folder);
  if (recorded && recorded->identity == *identity) return quelin::Done{};
  record_.RecordFolder(folder, *identity);
  return SaveRecord();
}

bool InstallRun::AskForFloppy(unsigned wanted, FloppyListing& floppy) {
  const std::string question = "Insert floppy " + std::to_string(wanted) + " into drive please...";
  // With fewer floppies than numbered, the question ends the copying: nothing
  // of the next floppy is read.
  const bool nextIsCopied = wanted == 1 || wanted <= state_.FloppyCount;
  for (;;) {
    if (!window_.AskForFloppy(question)) return false;
    if (!nextIsCopied) return true;
    FloppyListing next = ListFloppy(state_.SourceDir);
    const auto wrong = WrongFloppyText(next, floppy, wanted, setName_, state_.SourceDir);
    if (!wrong) {
      floppy = std::move(next);
      return true;
    }
    window_.ShowInformation(*wrong);
  }
}

std::vector<InstallRun::PassFile> InstallRun::OpenPassFiles(const FloppyListing& floppy,
                                                            const std::string& targetDir) {
  std::vector<PassFile> files;
  for (const FoundFile& found : floppy.files) {
    if (IsInstallerFile(found.name, state_.OwnProgramName, floppy.files) || IsSetFile(found.name)) {
      state_.SourceDiskFree += found.size;
      continue;
    }
    // Made up by the FAT driver; the set's own empty file of that very name is copied.
    const bool listedExactly = checksums_ && checksums_->contains(found.name);
    if (IsVolumeLabel(found, floppy) && !listedExactly) continue;
    files.push_back({found.name, lz::FloppyFile::Open(state_.SourceDir + found.name), {}});
  }
  std::vector<std::string> expandedNames;
  for (const PassFile& file : files) {
    if (file.file) expandedNames.push_back(file.file->ExpandedName());
  }
  for (PassFile& file : files) {
    if (!file.file) continue;
    const std::string name = InstalledName(file.file->ExpandedName(), expandedNames);
    if (checksums_) {
      const auto listed = checksums_->find(name);
      // An empty file the list knows only by a name in other letters is one a FAT driver
      // made up (a volume label shown as a file), not the set's file of that name.
      const bool madeUp = listed != checksums_->end() && name != file.file->ExpandedName() &&
                          file.file->ExpectedWrittenBytes() == 0 &&
                          listed->second != DigestOf(std::string_view());
      if (listed != checksums_->end() && !madeUp) file.expected = listed->second;
    }
    const std::string destination = InstallationDirectory(
        DestinationDirectory(file.floppyName, state_.WinDirFiles, state_.SysDirFiles, state_.WinDir,
                             state_.SysDir, targetDir));
    file.targetPath = destination + name;
  }
  return files;
}

std::optional<std::string> InstallRun::PackageFileNotAFile(const FloppyListing& floppy) const {
  // The names the set and its settings give files: as they are installed, or
  // compressed on the floppy, in any letter case.
  std::vector<std::string> named;
  if (checksums_) {
    for (const auto& [name, digest] : *checksums_) named.push_back(name);
  }
  for (const TProgramItem& item : state_.ProgramItems) {
    named.push_back(item.FileName);
    named.push_back(item.IconFile);
  }
  for (const auto* names : {&state_.WinDirFiles, &state_.SysDirFiles}) {
    named.insert(named.end(), names->begin(), names->end());
  }
  for (const OtherEntry& other : floppy.others) {
    const bool ofTheSet = std::any_of(named.begin(), named.end(), [&](const std::string& name) {
      return !name.empty() && (EqualsIgnoringAsciiCase(other.name, name) ||
                               EqualsIgnoringAsciiCase(other.name, lz::CompressedNameFor(name)));
    });
    if (ofTheSet || IsSetFile(other.name)) {
      return quelin::NotRegularFileText(state_.SourceDir + other.name, other.type);
    }
  }
  return std::nullopt;
}

std::string InstallRun::InstalledName(const std::string& expandedName,
                                      const std::vector<std::string>& namesOnFloppy) const {
  if (!checksums_) return expandedName;
  return ListedName(*checksums_, expandedName, namesOnFloppy).value_or(expandedName);
}

bool InstallRun::ReplacingAllowed(const std::vector<PassFile>& files,
                                  const std::string& targetDir) {
  // Files listed in the record of this or another installation are replaced without asking; only
  // files unknown to all of them count as foreign.
  const auto recorded = [&](const std::string& path) {
    return record_.HasFile(path) ||
           std::any_of(otherRecords_.begin(), otherRecords_.end(),
                       [&](const InstallRecord& other) { return other.HasFile(path); });
  };
  std::vector<std::string> foreign;
  for (const PassFile& file : files) {
    if (file.targetPath.empty() || !Exists(file.targetPath) || recorded(file.targetPath)) continue;
    const fs::path target(file.targetPath);
    // A file directly in the target directory is named without its path, others in full. The
    // comparison relies on targetDir ending in '/'.
    foreign.push_back(target.parent_path().string() + "/" == targetDir ? target.filename().string()
                                                                       : file.targetPath);
  }
  return foreign.empty() || window_.AskYesNo(ReplaceQuestion(targetDir, foreign));
}

quelin::Result<InstallRun::End> InstallRun::CopyFloppyPass(const FloppyListing& floppy,
                                                           const std::string& targetDir) {
  if (const auto notAFile = PackageFileNotAFile(floppy)) {
    return quelin::Fail(kCopyFailedText, *notAFile);
  }
  const std::vector<PassFile> files = OpenPassFiles(floppy, targetDir);
  // A file the set's list does not name stops the pass before any file of it is copied.
  for (const PassFile& file : files) {
    if (checksums_ && file.file && !file.expected) {
      return quelin::Fail(kCopyFailedText, state_.SourceDir + file.floppyName +
                                               " is not one of the files the set's checksum "
                                               "list names");
    }
  }
  if (!ReplacingAllowed(files, targetDir)) return End::Stopped;
  // Recorded before the first file is written, so that whatever is put in
  // place from here on is found by the record.
  if (const auto saved = SaveRecord(); !saved) return saved.error();
  std::set<std::string> written;  // directories that took a file
  for (const PassFile& file : files) {
    if (const auto copied = CopyPassFile(file); !copied) {
      (void)SaveRecord();  // what was put in place so far can still be removed
      return copied.error();
    }
    written.insert(fs::path(file.targetPath).parent_path().string());
  }
  // The renames of the whole floppy reach the disk together.
  for (const std::string& directory : written) {
    if (const auto synced = SyncDirectory(directory); !synced) return synced.error();
    TellStep(steps_, "folder flushed " + directory);
  }
  if (const auto saved = SaveRecord(); !saved) return saved.error();
  return End::GoOn;
}

quelin::Status<> InstallRun::CopyPassFile(const PassFile& file) {
  const std::string sourcePath = state_.SourceDir + file.floppyName;
  if (!file.file) return FloppyFileOpenError(sourcePath, file.file.error());
  const lz::FloppyFile& source = *file.file;
  const std::optional<Sha256Digest>& expected = file.expected;
  const std::string destination = file.targetPath.substr(0, file.targetPath.rfind('/') + 1);
  // The Windows and System directories of this system may not exist yet.
  if (destination != record_.directory) {
    if (const auto prepared = PrepareOtherFolder(destination); !prepared) return prepared.error();
  }

  const int before = progress_;
  const std::int64_t used = state_.UsedBytes();
  // The bar moves inside a file only when the whole file's share will be
  // taken, so it never runs back when the file is done.
  const bool showShare =
      GaugeTakes(before + ProgressIncrement(source.ExpectedWrittenBytes(), used));
  ProgressRollback rollback(progress_, window_);
  const auto onProgress = [&](std::int64_t writtenSoFar) {
    // The gauge repaints itself whenever its figure changes: only when due.
    if (!window_.PaintDue()) return;
    if (showShare) OfferProgress(before + ProgressIncrement(writtenSoFar, used));
    window_.PaintNow();
  };
  // On the disk in the record before the file takes its name: a run killed at
  // any moment leaves no file of its own that the record does not list.
  const auto recordFirst = [&](const InstalledFile& complete) {
    TellStep(steps_, "file written for " + file.targetPath);
    record_.RecordPendingFile(file.targetPath, complete.digest);
    return SaveRecord();
  };
  const auto installed = CopyOneFile(source, file.targetPath, expected, onProgress, recordFirst);
  if (!installed) return installed.error();
  TellStep(steps_, "file renamed into place " + file.targetPath);
  rollback.Keep();
  record_.RecordFile(file.targetPath, installed->digest);
  OfferProgress(before + ProgressIncrement(installed->writtenBytes, used));
  window_.ShowStatus(sourcePath + " copied on Hard Drive");
  window_.PaintNow();
  return quelin::Done{};
}

}  // namespace installer
