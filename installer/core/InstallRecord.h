// What one installation put in place, kept so that `install --remove` can take
// it back out without a floppy: one readable file per target directory under
// $XDG_DATA_HOME/quelin-install/, with a copy of the installer beside it.
//
//   # What install put in place; "install --remove DIRECTORY" takes it out again.
//   directory /home/me/.local/opt/quelin/
//   identity 2049:1837206
//   set quelin-1.0.0-3f9a1c2b7d4e
//   group Quelin
//   made /home/me/.local/opt/
//   made /home/me/.local/opt/quelin/
//   folder 2049:1835011 /home/me/.local/lib/
//   menu-item 2 [CreateGroup(Quelin)][AddItem(/home/me/.local/opt/quelin/QUELIN4,Lunar
//   calculator,quelin.png)]
//   file 3a7bd3e2360a3d29eea436fcfb7e44c735d117c42d1c1835420b6b9942dd4f1b
//   /home/me/.local/opt/quelin/QUELIN4
//
// The identity (device and inode) of the directory, and of each other folder
// the runs wrote into, tells the very folder that was installed into from
// whatever stands at its path later. Every file lies directly in one of those
// folders. A file is listed once for each content it may hold: a run lists
// the new content before it puts the file in place, so a record read at any
// moment covers every file the runs put there. Likewise a folder is listed as
// made before the run makes it, a group before ProgMan is asked for it, and a
// menu item, with the two commands that make it, before it is handed over.
//
// Menu items are numbered by the run that made them, counted over every
// record: of the installations that made an item of the same group and
// title, the highest number made the one the menu shows. Records of earlier
// runs have "item <title>" lines instead (the title alone, of the group line
// before it), numbered 0.
//
// A backslash, a line feed or a carriage return inside a value is written
// "\\", "\n" or "\r".
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Result.h"
#include "Sha256.h"

namespace installer {

inline constexpr std::string_view kRecordsFolderName = "quelin-install";
inline constexpr std::string_view kRecordSuffix = ".record";
// The installer's copy beside the records, which `--remove` runs from.
inline constexpr std::string_view kInstallerCopyName = "install";

struct RecordedFile {
  std::string path;  // absolute, directly in the directory or one of the folders
  Sha256Digest digest{};
  bool operator==(const RecordedFile&) const = default;
};

// Which directory a folder is: its device and inode.
struct FolderIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

// The Windows or System directory a run wrote into.
struct RecordedFolder {
  std::string path;  // absolute, with its trailing '/'
  FolderIdentity identity{};
  std::size_t line = 0;  // of the record it was read from; 0 when not read
  bool operator==(const RecordedFolder& other) const {
    return path == other.path && identity == other.identity;
  }
};

// A folder a run made (listed before it was made).
struct MadeFolder {
  std::string path;      // absolute, with its trailing '/'
  std::size_t line = 0;  // of the record it was read from; 0 when not read
  bool operator==(const MadeFolder& other) const { return path == other.path; }
};

// A menu item a run had ProgMan make.
struct RecordedItem {
  std::string group;  // as the run named it; ProgMan compares group names without case
  std::string title;  // exact
  // What makes it again: the group's command and the item's, as they were sent. Empty in
  // records that kept the title alone.
  std::string groupCommand{};
  std::string itemCommand{};
  std::uint64_t order = 0;  // of the run that made it; 0 when not known
  bool operator==(const RecordedItem&) const = default;
  bool SameItem(const RecordedItem& other) const;
};

struct InstallRecord {
  std::string directory;  // absolute, with its trailing '/'
  std::string set{};      // the floppy set's name, when its disks carry ids
  // Every program group a run asked ProgMan to make for it (or was about to ask for).
  std::vector<std::string> groups{};
  std::vector<RecordedItem> items{};  // as handed over, and not refused
  std::vector<RecordedFile> files{};
  // Of the directory; records written before identities were kept have none.
  std::optional<FolderIdentity> identity{};
  std::vector<RecordedFolder> folders{};
  // The folders the runs made, parents first; older records name none.
  std::vector<MadeFolder> madeFolders{};

  // The file holds `digest` from now on: its other entries go.
  void RecordFile(const std::string& path, const Sha256Digest& digest);
  // The file is about to take `digest`: listed beside what it holds now.
  void RecordPendingFile(const std::string& path, const Sha256Digest& digest);
  bool HasFile(std::string_view path) const;
  // Adds the folder, or gives a recorded one its identity now.
  void RecordFolder(const std::string& path, const FolderIdentity& identity);
  const RecordedFolder* FolderAt(std::string_view path) const;
  // Groups are told apart without regard to ASCII case, as ProgMan tells them.
  bool HasGroup(std::string_view group) const;
  // Adds the group, or gives a recorded one this spelling.
  void RecordGroup(const std::string& group);
  void ForgetGroup(std::string_view group);
  // Adds the item, or puts it in the place of the recorded one of its group and title.
  void RecordItem(const RecordedItem& item);
  // Takes out the item of that group and title.
  void ForgetItem(const RecordedItem& item);
  // The highest number a run gave its menu items; 0 when none.
  std::uint64_t LastItemOrder() const;
  void RecordMadeFolder(const std::string& path);
  bool operator==(const InstallRecord&) const = default;
};

// The item made again from its record line's text, "[CreateGroup(…)][AddItem(…)]":
// nullopt for any other text.
std::optional<RecordedItem> ItemFromCommands(std::string_view text, std::uint64_t order);

// The identity of an open directory; nullopt when it cannot be read.
std::optional<FolderIdentity> IdentityOf(int directoryFd);

std::string FormatRecord(const InstallRecord& record);
// An error naming the line for anything that is not a record line, and for a
// path that does not lie directly in the directory or a recorded folder (no
// "..", no "." and no "//" in any of them, and no NUL): such a record is
// refused whole.
quelin::Result<InstallRecord> ParseRecord(std::string_view text);

// The record file of `directory` (absolute, with its '/') in `recordsDir`.
std::string RecordPath(const std::string& recordsDir, const std::string& directory);

// The record is filed under the name its directory gives (RecordPath).
bool IsFiledUnder(const InstallRecord& record, const std::string& recordPath);

inline constexpr const char* kRecordNotWrittenText =
    "The record of this installation cannot be written";

// The records' folder, made (0700) when missing.
quelin::Status<> MakeRecordsFolder(const std::string& recordsDir);
// The record at `path`; nullopt when there is none.
quelin::Result<std::optional<InstallRecord>> LoadRecord(const std::string& path);
// Written whole under a temporary name and renamed, so a record is never half
// there; `recordsDir` is made (0700) when missing.
quelin::Status<> SaveRecord(const std::string& recordsDir, const InstallRecord& record);
// What runs killed before they finished writing a record left in `recordsDir`: their
// temporaries go, and, when no record is there, the installer's copy and the folder.
// Call it only while no other installer runs (under the instance lock).
void RemoveLeftoversInRecordsDirectory(const std::string& recordsDir);
// Every readable record in `recordsDir` that is filed under its own directory;
// one filed under another name is damaged, not another installation.
std::vector<InstallRecord> LoadAllRecords(const std::string& recordsDir);

}  // namespace installer
