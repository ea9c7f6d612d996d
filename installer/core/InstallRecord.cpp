#include "InstallRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>

#include "CommandText.h"
#include "CopyOneFile.h"
#include "FileDescriptor.h"
#include "FileIo.h"
#include "InstallErrors.h"
#include "InstallPaths.h"
#include "OwnTemporaries.h"
#include "TextLines.h"
#include "Utf8Text.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeading =
    "# What install put in place; \"install --remove DIRECTORY\" takes it out again.";
constexpr std::string_view kDirectoryKey = "directory";
constexpr std::string_view kSetKey = "set";
constexpr std::string_view kGroupKey = "group";
constexpr std::string_view kItemKey = "item";  // of records that kept the title alone
constexpr std::string_view kMenuItemKey = "menu-item";
constexpr std::string_view kMadeKey = "made";
constexpr std::string_view kIdentityKey = "identity";
constexpr std::string_view kFolderKey = "folder";
constexpr std::string_view kFileKey = "file";
constexpr char kIdentitySeparator = ':';  // device:inode
constexpr std::size_t kHexDigestCharacters = 64;
constexpr std::string_view kDigestPathSeparator = "  ";  // as sha256sum writes it
// A record names a few files; anything far larger is not one of ours.
constexpr std::size_t kMaxRecordBytes = 4 * 1024 * 1024;
// Enough of the directory's digest to keep two targets' record names apart.
constexpr std::size_t kNameDigestCharacters = 16;
constexpr std::size_t kMaxNameStemCharacters = 40;
constexpr mode_t kRecordsFolderMode = 0700;

std::string Escaped(std::string_view value) {
  std::string text;
  for (const char c : value) {
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else {
      text.push_back(c);
    }
  }
  return text;
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      value.push_back(text[i]);
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    if (text[i] == '\\') {
      value.push_back('\\');
    } else if (text[i] == 'n') {
      value.push_back('\n');
    } else if (text[i] == 'r') {
      value.push_back('\r');
    } else {
      return std::nullopt;
    }
  }
  return value;
}

void AppendLine(std::string& text, std::string_view key, std::string_view value) {
  text.append(key).append(" ").append(Escaped(value)).append("\n");
}

// A name a person recognises: the directory's last part in safe characters.
std::string NameStem(const std::string& directory) {
  std::string stem;
  for (const char c : fs::path(directory).parent_path().filename().string()) {
    const char lower = LowerAscii(c);
    if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) stem.push_back(lower);
    if (stem.size() == kMaxNameStemCharacters) break;
  }
  return stem.empty() ? std::string("installation") : stem;
}

std::string IdentityText(const FolderIdentity& identity) {
  return std::to_string(identity.device) + kIdentitySeparator + std::to_string(identity.inode);
}

std::optional<std::uint64_t> Decimal(std::string_view digits) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<FolderIdentity> ParseIdentity(std::string_view text) {
  const std::size_t colon = text.find(kIdentitySeparator);
  if (colon == std::string_view::npos) return std::nullopt;
  const auto device = Decimal(text.substr(0, colon));
  const auto inode = Decimal(text.substr(colon + 1));
  if (!device || !inode) return std::nullopt;
  return FolderIdentity{*device, *inode};
}

// A name of one folder entry: not empty, no '/' or NUL in it, and not a folder's own names.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// An absolute folder with its trailing '/', and no "", "." or ".." part in it:
// the path names one place, whoever reads it.
bool IsPlainFolderPath(std::string_view path) {
  if (!path.starts_with('/') || !path.ends_with('/')) return false;
  if (path == "/") return true;
  std::string_view rest = path.substr(1, path.size() - 2);
  for (std::size_t slash = rest.find('/'); slash != std::string_view::npos;
       slash = rest.find('/')) {
    if (!IsPlainName(rest.substr(0, slash))) return false;
    rest.remove_prefix(slash + 1);
  }
  return IsPlainName(rest);
}

// Takes one "key value" line, number `line`, into `record`; false for anything else.
// `lastGroup`: the group of the last group line.
bool ReadRecordLine(std::string_view text, std::size_t line, InstallRecord& record,
                    std::string& lastGroup) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return false;
  const std::string_view key = text.substr(0, blank);
  const auto value = Unescaped(text.substr(blank + 1));
  if (!value) return false;
  if (key == kDirectoryKey) {
    record.directory = *value;
  } else if (key == kSetKey) {
    record.set = *value;
  } else if (key == kGroupKey) {
    if (!record.HasGroup(*value)) record.groups.push_back(*value);
    lastGroup = *value;
  } else if (key == kItemKey) {
    if (lastGroup.empty()) return false;  // of no group
    record.items.push_back({lastGroup, *value});
  } else if (key == kMenuItemKey) {
    const std::size_t blank = value->find(' ');
    const auto order = Decimal(std::string_view(*value).substr(0, blank));
    if (!order || blank == std::string::npos) return false;
    auto item = ItemFromCommands(std::string_view(*value).substr(blank + 1), *order);
    if (!item) return false;
    record.items.push_back(std::move(*item));
  } else if (key == kMadeKey) {
    record.madeFolders.push_back({*value, line});
  } else if (key == kIdentityKey) {
    record.identity = ParseIdentity(*value);
    return record.identity.has_value();
  } else if (key == kFolderKey) {
    const std::size_t blank = value->find(' ');
    const auto identity = ParseIdentity(std::string_view(*value).substr(0, blank));
    if (!identity || blank == std::string::npos) return false;
    record.folders.push_back({value->substr(blank + 1), *identity, line});
  } else if (key == kFileKey) {
    const std::string_view file = *value;
    const auto digest = DigestFromHex(file.substr(0, kHexDigestCharacters));
    const std::string_view rest = file.substr(std::min(file.size(), kHexDigestCharacters));
    if (!digest || !rest.starts_with(kDigestPathSeparator) ||
        rest.size() == kDigestPathSeparator.size()) {
      return false;
    }
    record.files.push_back({std::string(rest.substr(kDigestPathSeparator.size())), *digest});
  } else {
    return false;
  }
  return true;
}

}  // namespace

void InstallRecord::RecordFile(const std::string& path, const Sha256Digest& digest) {
  const auto first = std::find_if(files.begin(), files.end(),
                                  [&](const RecordedFile& file) { return file.path == path; });
  if (first == files.end()) {
    files.push_back({path, digest});
    return;
  }
  first->digest = digest;
  files.erase(std::remove_if(std::next(first), files.end(),
                             [&](const RecordedFile& file) { return file.path == path; }),
              files.end());
}

bool RecordedItem::SameItem(const RecordedItem& other) const {
  return title == other.title && EqualsIgnoringAsciiCase(group, other.group);
}

std::optional<RecordedItem> ItemFromCommands(std::string_view text, std::uint64_t order) {
  namespace protocol = progman::protocol;
  const auto commands = protocol::ParseCommandText(text);
  if (!commands || commands->size() != 2) return std::nullopt;
  const protocol::Command& group = (*commands)[0];
  const protocol::Command& item = (*commands)[1];
  if (!protocol::IsCommand(group, protocol::kCreateGroup) || group.arguments.empty() ||
      group.arguments.size() > 2 || !protocol::IsCommand(item, protocol::kAddItem) ||
      item.arguments.size() < 2) {
    return std::nullopt;
  }
  return RecordedItem{group.arguments[0], item.arguments[1], protocol::FormatCommand(group),
                      protocol::FormatCommand(item), order};
}

bool InstallRecord::HasGroup(std::string_view group) const {
  return std::any_of(groups.begin(), groups.end(), [&](const std::string& recorded) {
    return EqualsIgnoringAsciiCase(recorded, group);
  });
}

void InstallRecord::RecordGroup(const std::string& group) {
  ForgetGroup(group);
  groups.push_back(group);
}

void InstallRecord::ForgetGroup(std::string_view group) {
  std::erase_if(groups, [&](const std::string& recorded) {
    return EqualsIgnoringAsciiCase(recorded, group);
  });
}

void InstallRecord::RecordItem(const RecordedItem& item) {
  for (RecordedItem& recorded : items) {
    if (recorded.SameItem(item)) {
      recorded = item;
      return;
    }
  }
  items.push_back(item);
}

void InstallRecord::ForgetItem(const RecordedItem& item) {
  std::erase_if(items, [&](const RecordedItem& recorded) { return recorded.SameItem(item); });
}

std::uint64_t InstallRecord::LastItemOrder() const {
  std::uint64_t last = 0;
  for (const RecordedItem& item : items) last = std::max(last, item.order);
  return last;
}

void InstallRecord::RecordMadeFolder(const std::string& path) {
  const MadeFolder folder{path};
  if (std::find(madeFolders.begin(), madeFolders.end(), folder) == madeFolders.end()) {
    madeFolders.push_back(folder);
  }
}

void InstallRecord::RecordPendingFile(const std::string& path, const Sha256Digest& digest) {
  const RecordedFile entry{path, digest};
  if (std::find(files.begin(), files.end(), entry) == files.end()) files.push_back(entry);
}

void InstallRecord::RecordFolder(const std::string& path, const FolderIdentity& folderIdentity) {
  for (RecordedFolder& folder : folders) {
    if (folder.path == path) {
      folder.identity = folderIdentity;
      return;
    }
  }
  folders.push_back({path, folderIdentity});
}

const RecordedFolder* InstallRecord::FolderAt(std::string_view path) const {
  for (const RecordedFolder& folder : folders) {
    if (folder.path == path) return &folder;
  }
  return nullptr;
}

std::optional<FolderIdentity> IdentityOf(int directoryFd) {
  struct stat info {};
  if (::fstat(directoryFd, &info) != 0) return std::nullopt;
  return FolderIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

bool InstallRecord::HasFile(std::string_view path) const {
  return std::any_of(files.begin(), files.end(),
                     [&](const RecordedFile& file) { return file.path == path; });
}

std::string FormatRecord(const InstallRecord& record) {
  std::string text(kHeading);
  text.push_back('\n');
  AppendLine(text, kDirectoryKey, record.directory);
  if (record.identity) AppendLine(text, kIdentityKey, IdentityText(*record.identity));
  if (!record.set.empty()) AppendLine(text, kSetKey, record.set);
  for (const std::string& group : record.groups) {
    AppendLine(text, kGroupKey, group);
    // An item of a record that kept the title alone belongs to the group line before it.
    for (const RecordedItem& item : record.items) {
      if (item.itemCommand.empty() && EqualsIgnoringAsciiCase(item.group, group)) {
        AppendLine(text, kItemKey, item.title);
      }
    }
  }
  for (const MadeFolder& folder : record.madeFolders) AppendLine(text, kMadeKey, folder.path);
  for (const RecordedFolder& folder : record.folders) {
    AppendLine(text, kFolderKey, IdentityText(folder.identity) + " " + folder.path);
  }
  for (const RecordedItem& item : record.items) {
    if (item.itemCommand.empty()) continue;
    AppendLine(text, kMenuItemKey,
               std::to_string(item.order) + " " + item.groupCommand + item.itemCommand);
  }
  for (const RecordedFile& file : record.files) {
    AppendLine(text, kFileKey, ToHex(file.digest) + std::string(kDigestPathSeparator) + file.path);
  }
  return text;
}

quelin::Result<InstallRecord> ParseRecord(std::string_view text) {
  InstallRecord record;
  std::size_t badLine = 0;
  std::size_t directoryLine = 0;
  std::vector<std::size_t> fileLines;
  std::string lastGroup;
  ForEachLine(text, [&](std::string_view line, std::size_t number) {
    if (line.empty() || line.starts_with('#')) return true;
    const std::size_t files = record.files.size();
    if (!ReadRecordLine(line, number, record, lastGroup)) {
      badLine = number;
      return false;
    }
    if (line.starts_with(kDirectoryKey)) directoryLine = number;
    if (record.files.size() > files) fileLines.push_back(number);
    return true;
  });
  if (badLine > 0) {
    return quelin::Fail("line " + std::to_string(badLine) + " of the record is not understood");
  }
  if (record.directory.empty()) return quelin::Fail("the record names no directory");
  const auto outside = [](std::size_t line, const std::string& path, std::string_view what) {
    return quelin::Fail("line " + std::to_string(line) + " of the record names " + path + ", " +
                        std::string(what));
  };
  if (!IsPlainFolderPath(record.directory)) {
    return outside(directoryLine, record.directory, "which is not a plain absolute folder");
  }
  for (const RecordedFolder& folder : record.folders) {
    if (!IsPlainFolderPath(folder.path)) {
      return outside(folder.line, folder.path, "which is not a plain absolute folder");
    }
  }
  for (const MadeFolder& folder : record.madeFolders) {
    if (!IsPlainFolderPath(folder.path)) {
      return outside(folder.line, folder.path, "which is not a plain absolute folder");
    }
  }
  for (std::size_t i = 0; i < record.files.size(); ++i) {
    const std::string& path = record.files[i].path;
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const bool inFolder = folder == record.directory || record.FolderAt(folder) != nullptr;
    if (!inFolder || !IsPlainName(path.substr(slash + 1))) {
      return outside(fileLines[i], path,
                     "which is not a file directly in a folder it installed into");
    }
  }
  return record;
}

bool IsFiledUnder(const InstallRecord& record, const std::string& recordPath) {
  return fs::path(RecordPath(".", record.directory)).filename() == fs::path(recordPath).filename();
}

std::string RecordPath(const std::string& recordsDir, const std::string& directory) {
  return JoinPath(recordsDir, NameStem(directory) + "-" +
                                  ToHex(DigestOf(directory)).substr(0, kNameDigestCharacters) +
                                  std::string(kRecordSuffix));
}

quelin::Result<std::optional<InstallRecord>> LoadRecord(const std::string& path) {
  const auto text = lz::ReadFileStart(path, kMaxRecordBytes);
  if (!text) {
    if (!text.error().notRegular && text.error().code == ENOENT) {
      return std::optional<InstallRecord>();
    }
    return quelin::Fail(quelin::FileProblem(path, text.error()));
  }
  auto record = ParseRecord(*text);
  if (!record) return quelin::Fail(path + ": " + record.error().message);
  return std::optional<InstallRecord>(std::move(record).value());
}

quelin::Status<> MakeRecordsFolder(const std::string& recordsDir) {
  std::error_code error;
  fs::create_directories(recordsDir, error);
  if (error) {
    return quelin::Fail(kRecordNotWrittenText, SystemReason(recordsDir, error.value()));
  }
  ::chmod(recordsDir.c_str(), kRecordsFolderMode);
  return quelin::Done{};
}

quelin::Status<> SaveRecord(const std::string& recordsDir, const InstallRecord& record) {
  const auto failed = [&](const std::string& what) {
    return quelin::Fail(kRecordNotWrittenText, SystemReason(what, errno));
  };
  if (const auto made = MakeRecordsFolder(recordsDir); !made) return made;
  RemoveLeftoversOfDeadRuns(recordsDir, kTemporaryFilePrefix, TemporaryKind::File);
  const std::string path = RecordPath(recordsDir, record.directory);
  std::string temporary =
      JoinPath(recordsDir, TemporaryNameTemplate(kTemporaryFilePrefix, ::getpid()));
  quelin::FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.valid()) return failed(recordsDir);
  const std::string text = FormatRecord(record);
  const bool written = lz::WriteAll(file.get(), text.data(), text.size()).ok() &&
                       ::fsync(file.get()) == 0 && file.Close();
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    errno = code;
    return failed(path);
  }
  return SyncDirectory(recordsDir);
}

void RemoveLeftoversInRecordsDirectory(const std::string& recordsDir) {
  RemoveLeftoversOfDeadRuns(recordsDir, kTemporaryFilePrefix, TemporaryKind::File);
  std::error_code error;
  for (fs::directory_iterator it(recordsDir, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().filename().string() != kInstallerCopyName) return;  // a record, or not ours
  }
  if (error) return;
  // The installer's copy is put there before the first record: alone, no record needs it.
  ::unlink(JoinPath(recordsDir, std::string(kInstallerCopyName)).c_str());
  ::rmdir(recordsDir.c_str());
}

std::vector<InstallRecord> LoadAllRecords(const std::string& recordsDir) {
  std::vector<InstallRecord> records;
  std::error_code error;
  for (fs::directory_iterator it(recordsDir, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().extension() != kRecordSuffix) continue;
    auto record = LoadRecord(it->path().string());
    if (!record || !record->has_value()) continue;
    if (!IsFiledUnder(**record, it->path().string())) continue;
    records.push_back(std::move(**record));
  }
  return records;
}

}  // namespace installer
