#include "InstallRun.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

#include "CopyOneFile.h"
#include "FloppyFiles.h"
#include "InstallPaths.h"
#include "ProgManCommands.h"
#include "SzddExpand.h"
#include "SzddFormat.h"

namespace installer {

namespace {

namespace fs = std::filesystem;

bool GaugeTakes(int percent) {
  return percent >= 0 && percent <= kGaugeFull;
}

// What copying the file will write: its expanded length when compressed.
std::int64_t ExpectedWrittenBytes(const std::string& sourcePath) {
  std::ifstream in(sourcePath, std::ios::binary);
  std::array<std::uint8_t, lz::kSzddHeaderBytes> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  const lz::HeaderInfo info =
      lz::ParseHeader(std::span(header.data(), static_cast<std::size_t>(in.gcount())));
  switch (info.kind) {
    case lz::FileKind::Compressed:
      return info.expandedBytes;
    case lz::FileKind::Plain: {
      std::error_code error;
      const std::uintmax_t size = fs::file_size(sourcePath, error);
      return error ? 0 : static_cast<std::int64_t>(size);
    }
    case lz::FileKind::Corrupt:
      break;
  }
  return 0;
}

// A file that fails adds nothing to the bar, not even what its copy showed so far.
class ProgressRollback {
 public:
  ProgressRollback(int& progress, RunWindow& window)
      : progress_(progress), window_(window), before_(progress) {}
  ProgressRollback(const ProgressRollback&) = delete;
  ProgressRollback& operator=(const ProgressRollback&) = delete;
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

}  // namespace

void InstallRun::Run() {
  if (CopyFloppies()) CreateProgramGroup();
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

bool InstallRun::CopyFloppies() {
  const std::string targetDir = ExpandHome(window_.TargetDirectoryText());
  if (!TargetDirectoryAcceptable(targetDir)) return false;
  std::error_code error;
  if (!fs::is_directory(targetDir, error)) {
    fs::create_directories(targetDir, error);
    if (error || !fs::is_directory(targetDir)) {
      window_.ShowPlain("Create Directory has failed !!");
      return false;
    }
  }
  window_.SetStayOnTop(false);
  state_.CurrentFloppy = 1;
  do {
    window_.ShowGauge(true);
    SetProgress(0);
    window_.PaintNow();  // the window as the pass starts, and no answered box left on it
    CopyFloppyPass(targetDir);
    if (state_.CurrentFloppy != state_.FloppyCount) {
      SetProgress(kGaugeFull);
      if (!window_.AskForFloppy("Insert floppy " + std::to_string(state_.CurrentFloppy + 1) +
                                " into drive please...")) {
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
    return false;
  }
  return true;
}

void InstallRun::CopyFloppyPass(const std::string& targetDir) {
  for (const FoundFile& file : SearchFloppy(state_.SourceDir)) {
    if (IsInstallerFile(file.name, state_.OwnProgramName)) {
      state_.SourceDiskFree += file.size;
      continue;
    }
    const std::string targetName = ExpandedTargetName(file.name);
    const std::string destination =
        ExpandHome(DestinationDirectory(file.name, state_.WinDirFiles, state_.SysDirFiles,
                                        state_.WinDir, state_.SysDir, targetDir));
    if (destination != targetDir) {
      // The Windows and System directories of this system may not exist yet.
      std::error_code ignored;
      fs::create_directories(destination, ignored);
    }
    CopyOneFile(state_.SourceDir + file.name, JoinPath(destination, targetName), file.permissions);
  }
}

std::string InstallRun::ExpandedTargetName(const std::string& floppyName) const {
  const auto expanded = lz::ExpandedNameOfFile(state_.SourceDir + floppyName);
  return expanded ? *expanded : floppyName;
}

void InstallRun::CopyOneFile(const std::string& sourcePath, const std::string& targetPath,
                             mode_t permissions) {
  const int before = progress_;
  const std::int64_t used = state_.UsedBytes();
  // The bar moves inside a file only when the whole file's share will be
  // taken, so it never runs back when the file is done.
  const bool showShare =
      GaugeTakes(before + ProgressIncrement(ExpectedWrittenBytes(sourcePath), used));
  ProgressRollback rollback(progress_, window_);
  const std::int64_t written =
      installer::CopyOneFile(sourcePath, targetPath, permissions, [&](std::int64_t writtenSoFar) {
        // The gauge repaints itself whenever its figure changes: only when due.
        if (!window_.PaintDue()) return;
        if (showShare) OfferProgress(before + ProgressIncrement(writtenSoFar, used));
        window_.PaintNow();
      });
  rollback.Keep();
  OfferProgress(before + ProgressIncrement(written, used));
  window_.ShowStatus(sourcePath + " copied on Hard Drive");
  window_.PaintNow();
}

bool InstallRun::Execute(const std::string& command) {
  return conversation_.ExecuteMacro(command);
}

void InstallRun::CreateProgramGroup() {
  conversation_.OpenLink();
  if (!Execute(GroupCommand(window_.GroupTitleText(), state_.GroupFile))) {
    window_.ShowInformation(kGroupFailedText);
    return;
  }
  std::size_t handedOver = 1;
  std::string targetDir = window_.TargetDirectoryText();
  if (targetDir.empty() || targetDir.back() != '/') {
    targetDir += '/';
    window_.SetTargetDirectoryText(targetDir);
  }
  // Desktop entries need an absolute command line.
  const std::string commandDir = AbsoluteDirectory(targetDir);

  state_.ItemsCreated = true;
  auto sendItems = [&](const auto& items, auto buildCommand) {
    for (const auto& item : items) {
      if (!Execute(buildCommand(item))) {
        window_.ShowInformation(kIconFailedText);
        state_.ItemsCreated = false;
        return;
      }
      ++handedOver;
    }
  };
  sendItems(state_.ProgramItems,
            [&](const TProgramItem& item) { return ProgramItemCommand(commandDir, item); });
  sendItems(state_.WinItems, WindowsItemCommand);

  // Success is reported only when ProgMan carried out every command.
  const std::vector<bool> carriedOut = conversation_.CollectAcknowledgements(kAcknowledgementLimit);
  if (!state_.ItemsCreated) return;
  for (std::size_t i = 0; i < handedOver; ++i) {
    if (i >= carriedOut.size() || !carriedOut[i]) {
      window_.ShowInformation(i == 0 ? kGroupFailedText : kIconFailedText);
      return;
    }
  }
  SetProgress(kGaugeFull);
  window_.ShowStatus(kInstalledText);
  conversation_.CloseLink();
  window_.ShowFinished();
}

}  // namespace installer
