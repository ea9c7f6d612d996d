#include "Removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "Folder.h"
#include "InstallErrors.h"
#include "InstallPaths.h"
#include "InstallRecord.h"
#include "OwnTemporaries.h"
#include "ProgManCommands.h"
#include "Sha256.h"
#include "Utf8Text.h"

namespace installer {
namespace {

using quelin::FileDescriptor;

constexpr const char* kCannotRemoveText = "The installation cannot be removed";
constexpr const char* kNothingRemoved = "; nothing was removed";

// Hands the commands over in order and wants an OK for each.
quelin::Status<> ChangeMenu(const std::vector<MenuCommand>& commands,
                            GroupConversation& conversation) {
  if (commands.empty()) return quelin::Done{};
  conversation.OpenLink();
  const auto failed = [](const std::string& why, const MenuCommand& command) {
    return quelin::Fail(kCannotRemoveText, why + ": " + command.undone + ", nothing was removed");
  };
  for (const MenuCommand& command : commands) {
    if (!conversation.ExecuteMacro(command.text)) {
      const std::string why = conversation.FailureReason();
      return failed(why.empty() ? "ProgMan could not be reached" : why, command);
    }
  }
  const std::vector<Acknowledgement> answers =
      conversation.CollectAcknowledgements(kAcknowledgementLimit);
  conversation.CloseLink();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i >= answers.size()) return failed("ProgMan gave no answer", commands[i]);
    if (!answers[i].ok) return failed(answers[i].reason, commands[i]);
  }
  return quelin::Done{};
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// A record still stands for an installation while its directory or one of its files is
// there; one of a directory that is gone and files that are gone (a scratch folder
// deleted by hand, say) tells nothing of what the menu holds now.
bool StillInstalled(const InstallRecord& record) {
  return Exists(record.directory) ||
         std::any_of(record.files.begin(), record.files.end(),
                     [](const auto& file) { return Exists(file.path); });
}

std::string RecordedDirectories(const std::vector<InstallRecord>& records) {
  if (records.empty()) return "no installation is recorded";
  std::string text = "recorded installations:";
  for (const InstallRecord& record : records) text += " " + record.directory;
  return text;
}

void AppendList(std::string& text, const std::string& heading,
                const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  text += heading + "\n";
  for (const std::string& path : paths) text += "  " + path + "\n";
}

// A folder of the installation as it stands now.
struct InstalledFolder {
  FileDescriptor fd;      // not valid when the folder is gone
  bool replaced = false;  // something else stands at its path now
};

// The folder at `path`, which must be the one of `identity` (when recorded).
quelin::Result<InstalledFolder> OpenInstalledFolder(const std::string& path,
                                                    const std::optional<FolderIdentity>& identity) {
  auto opened = quelin::OpenFolder(path);
  if (!opened) {
    if (!opened.error().notRegular && opened.error().code == ENOENT) return InstalledFolder{};
    if (opened.error().notRegular) return InstalledFolder{FileDescriptor(), true};
    return quelin::Fail(kCannotRemoveText, quelin::FolderProblem(path, opened.error()));
  }
  const bool same = !identity || IdentityOf(opened->get()) == identity;
  if (!same) return InstalledFolder{FileDescriptor(), true};
  return InstalledFolder{std::move(opened).value(), false};
}

// What stands where the directory was installed must be that very directory.
quelin::Result<InstalledFolder> OpenInstallationDirectory(const InstallRecord& record) {
  auto folder = OpenInstalledFolder(record.directory, record.identity);
  if (!folder || !folder->replaced) return folder;
  const auto opened = quelin::OpenFolder(record.directory);
  const std::string what =
      opened ? record.directory + " is another directory than the one that was installed"
             : quelin::FolderProblem(record.directory, opened.error()) +
                   ", not the directory that was installed";
  return quelin::Fail(kCannotRemoveText, what + kNothingRemoved);
}

// The digests a path is recorded with, paths in their order in the record.
std::vector<std::pair<std::string, std::set<Sha256Digest>>> DigestsByPath(
    const InstallRecord& record) {
  std::vector<std::pair<std::string, std::set<Sha256Digest>>> paths;
  for (const RecordedFile& file : record.files) {
    const auto same = std::find_if(paths.begin(), paths.end(),
                                   [&](const auto& entry) { return entry.first == file.path; });
    if (same != paths.end()) {
      same->second.insert(file.digest);
    } else {
      paths.push_back({file.path, {file.digest}});
    }
  }
  return paths;
}

enum class FileState { Gone, Unchanged, Changed };

// Read through `folderFd`, never through a link or waiting on a FIFO.
FileState StateOf(int folderFd, const std::string& name, const std::set<Sha256Digest>& digests) {
  const FileDescriptor file(
      ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid()) return errno == ENOENT ? FileState::Gone : FileState::Changed;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileState::Changed;
  const auto digest = DigestOfOpenFile(file.get());
  return digest && digests.contains(*digest) ? FileState::Unchanged : FileState::Changed;
}

// Removes the directory when it is empty and still the one opened as `folderFd`.
bool RemoveEmptyDirectory(const std::string& directory, int folderFd) {
  std::string name = directory;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos || slash + 1 == name.size()) return false;
  const std::string parentPath = slash == 0 ? std::string("/") : name.substr(0, slash);
  const std::string last = name.substr(slash + 1);
  const FileDescriptor parent(::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.valid()) return false;
  struct stat standing {};
  if (::fstatat(parent.get(), last.c_str(), &standing, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const auto opened = IdentityOf(folderFd);
  const FolderIdentity there{static_cast<std::uint64_t>(standing.st_dev),
                             static_cast<std::uint64_t>(standing.st_ino)};
  if (!S_ISDIR(standing.st_mode) || !opened || *opened != there) return false;
  return ::unlinkat(parent.get(), last.c_str(), AT_REMOVEDIR) == 0;
}

std::string FolderOf(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1);
}

// Both absolute folders with their '/'.
bool IsBeneath(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.starts_with(folder);
}

// What a record may name, whoever wrote it: its folders are its directory, folders beneath
// it and the Windows and System directories; the folders it made are those or lie above
// them.
quelin::Status<> CheckRecordedFolders(const InstallRecord& record, const std::string& recordPath,
                                      const OtherFolders& otherFolders) {
  const std::string places[] = {record.directory, AbsoluteDirectory(otherFolders.windows),
                                AbsoluteDirectory(otherFolders.system)};
  const auto refused = [&](std::size_t line, const std::string& path, const std::string& what) {
    return quelin::Fail(kCannotRemoveText, recordPath + ": line " + std::to_string(line) +
                                               " of the record names the folder " + path +
                                               ", which " + what + kNothingRemoved);
  };
  for (const RecordedFolder& folder : record.folders) {
    const bool known = folder.path == places[1] || folder.path == places[2] ||
                       folder.path == record.directory || IsBeneath(folder.path, record.directory);
    if (!known) {
      return refused(folder.line, folder.path,
                     "is neither the installation's directory, a folder beneath it, nor the "
                     "Windows or System directory");
    }
  }
  for (const MadeFolder& made : record.madeFolders) {
    const bool known = std::any_of(std::begin(places), std::end(places), [&](const auto& place) {
      return made.path == place || IsBeneath(place, made.path) ||
             (place == record.directory && IsBeneath(made.path, place));
    });
    if (!known) {
      return refused(made.line, made.path,
                     "neither holds nor lies in the installation's directory, nor the Windows or "
                     "System directory");
    }
  }
  return quelin::Done{};
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

OtherFolders OtherFoldersOfThisSystem() {
  return {WindowsDirectory(), SystemDirectory()};
}

quelin::Result<RemovalReport> RemoveInstallation(const std::string& recordsDir,
                                                 const std::string& directory,
                                                 GroupConversation& conversation,
                                                 const OtherFolders& otherFolders) {
  const std::string target = AbsoluteDirectory(directory);
  const std::string recordPath = RecordPath(recordsDir, target);
  // A run killed while it wrote a record left its temporary.
  RemoveLeftoversOfDeadRuns(recordsDir, kTemporaryFilePrefix, TemporaryKind::File);
  const auto loaded = LoadRecord(recordPath);
  if (!loaded) return quelin::Fail(kCannotRemoveText, loaded.error().message + kNothingRemoved);
  std::vector<InstallRecord> others = LoadAllRecords(recordsDir);
  std::erase_if(others, [&](const InstallRecord& other) { return other.directory == target; });
  if (!loaded->has_value()) {
    return quelin::Fail("No installation is recorded for " + target, RecordedDirectories(others));
  }
  const InstallRecord& record = **loaded;
  if (record.directory != target) {
    return quelin::Fail(kCannotRemoveText, recordPath + " is damaged: it names the directory " +
                                               record.directory + ", not " + target +
                                               kNothingRemoved);
  }
  if (const auto checked = CheckRecordedFolders(record, recordPath, otherFolders); !checked) {
    return checked.error();
  }
  auto installed = OpenInstallationDirectory(record);
  if (!installed) return installed.error();
  std::map<std::string, InstalledFolder> folders;
  folders.emplace(record.directory, std::move(installed).value());
  for (const RecordedFolder& folder : record.folders) {
    auto opened = OpenInstalledFolder(folder.path, folder.identity);
    if (!opened)
      return quelin::Fail(opened.error().message, opened.error().detail + kNothingRemoved);
    folders.emplace(folder.path, std::move(opened).value());
  }

  // Another record tells what the menu holds only while its installation is there.
  std::vector<InstallRecord> stillThere = others;
  std::erase_if(stillThere, [](const InstallRecord& other) { return !StillInstalled(other); });
  RemovalReport report{target, PlanMenuRemoval(record, stillThere)};
  if (const auto changed = ChangeMenu(report.menu.commands, conversation); !changed) {
    return changed.error();
  }

  std::vector<std::string> failures;
  for (const auto& [path, digests] : DigestsByPath(record)) {
    const std::string& file = path;  // a lambda may not take a structured binding in C++20
    const bool needed = std::any_of(others.begin(), others.end(), [&](const InstallRecord& other) {
      return other.HasFile(file);
    });
    if (needed) {
      report.shared.push_back(path);
      continue;
    }
    // The record's own check put every file directly in one of its folders.
    const InstalledFolder& folder = folders.at(FolderOf(path));
    if (folder.replaced) {
      report.moved.push_back(path);
      continue;
    }
    if (!folder.fd.valid()) continue;  // gone, with the folder
    const std::string name = path.substr(path.rfind('/') + 1);
    switch (StateOf(folder.fd.get(), name, digests)) {
      case FileState::Gone:
        break;
      case FileState::Changed:
        report.changed.push_back(path);
        break;
      case FileState::Unchanged:
        if (::unlinkat(folder.fd.get(), name.c_str(), 0) == 0) {
          report.removed.push_back(path);
        } else {
          failures.push_back(SystemReason(path, errno));
        }
        break;
    }
  }
  if (!failures.empty()) {
    std::string detail;
    for (const std::string& failure : failures) detail += (detail.empty() ? "" : "\n") + failure;
    return quelin::Fail(kCannotRemoveText, detail);
  }
  // A run killed while it copied left its temporary beside the file.
  for (const auto& entry : folders) {
    if (entry.second.fd.valid()) {
      RemoveLeftoverFilesOfDeadRunsAt(entry.second.fd.get(), kTemporaryFilePrefix);
    }
  }
  const InstalledFolder& own = folders.at(record.directory);
  report.directoryRemoved = own.fd.valid() && RemoveEmptyDirectory(record.directory, own.fd.get());
  // The folders the runs made go when they are empty now, the deepest first; a folder
  // that holds anything stays, whoever's it is.
  std::vector<std::string> made;
  for (const MadeFolder& folder : record.madeFolders) made.push_back(folder.path);
  std::sort(made.begin(), made.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& folder : made) {
    if (folder == record.directory) continue;
    const auto opened = folders.find(folder);
    if (opened != folders.end()) {
      if (opened->second.fd.valid()) RemoveEmptyDirectory(folder, opened->second.fd.get());
    } else {
      ::rmdir(folder.c_str());
    }
  }

  ::unlink(recordPath.c_str());
  if (others.empty()) {
    ::unlink(JoinPath(recordsDir, std::string(kInstallerCopyName)).c_str());
    ::rmdir(recordsDir.c_str());
  }
  return report;
}

std::string FormatRemovalReport(const RemovalReport& report) {
  const MenuRemoval& menu = report.menu;
  std::string text = "Removed the installation in " + report.directory + ": " +
                     std::to_string(report.removed.size()) +
                     (report.removed.size() == 1 ? " file" : " files");
  if (!menu.groupsDeleted.empty()) {
    text += (menu.groupsDeleted.size() == 1 ? " and the menu group " : " and the menu groups ") +
            Listed(menu.groupsDeleted);
  }
  text += report.directoryRemoved ? "; the directory is gone.\n" : ".\n";
  AppendList(text, "Kept, because they were changed since they were installed:", report.changed);
  AppendList(text, "Kept, because another installation needs them:", report.shared);
  AppendList(text, "Kept, because another folder stands where they were installed:", report.moved);
  for (const std::string& group : menu.groupsKept) {
    text += "Kept the menu group " + group + ": another installation's items are in it.\n";
  }
  for (const RecordedItem& item : menu.itemsDeleted) {
    text += "Took the menu item " + item.title + " out of the group " + item.group + ".\n";
  }
  for (const ItemPutBack& item : menu.itemsPutBack) {
    text += "Put back the menu item " + item.title + " of " + item.directory + ".\n";
  }
  for (const ItemPutBack& item : menu.itemsNotPutBack) {
    text += "Could not put back the menu item " + item.title + " of " + item.directory +
            ": its record does not say how it was made; install it again.\n";
  }
  for (const std::string& group : menu.groupsNeverMade) {
    text += "The menu group " + group +
            " was never made (its name is too long for ProgMan): nothing of it was there.\n";
  }
  return text;
}

}  // namespace installer
