#include "FloppyCheck.h"

#include <algorithm>
#include <utility>

#include "FileIo.h"
#include "FileKind.h"
#include "InstallPaths.h"
#include "Utf8Text.h"

namespace installer {
namespace {

bool SameFiles(const std::vector<FoundFile>& a, const std::vector<FoundFile>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const FoundFile& x, const FoundFile& y) {
                      return x.name == y.name && x.size == y.size && x.modified == y.modified;
                    });
}

}  // namespace

FloppyListing ListFloppy(const std::string& sourceDir) {
  FloppyEntries entries = SearchFloppy(sourceDir);
  FloppyListing listing{std::move(entries.files), std::nullopt, std::move(entries.others)};
  for (const FoundFile& file : listing.files) {
    const auto number = DiskNumberOfIdName(file.name);
    if (!number) continue;
    const auto text = lz::ReadFileStart(JoinPath(sourceDir, file.name), kMaxSetFileBytes);
    if (!text) continue;
    if (const auto id = ParseDiskId(*text); id && id->number == *number) {
      listing.id = id;
      break;
    }
  }
  return listing;
}

bool IsVolumeLabel(const FoundFile& file, const FloppyListing& floppy) {
  return floppy.id && !floppy.id->label.empty() && file.size == 0 &&
         EqualsIgnoringAsciiCase(file.name, floppy.id->label);
}

std::optional<std::string> SetFileNotAFile(const FloppyListing& floppy,
                                           const std::string& sourceDir) {
  for (const OtherEntry& other : floppy.others) {
    if (IsSetFile(other.name)) {
      return quelin::NotRegularFileText(JoinPath(sourceDir, other.name), other.type);
    }
  }
  return std::nullopt;
}

std::optional<std::string> WrongFloppyText(const FloppyListing& now, const FloppyListing& previous,
                                           unsigned wanted,
                                           const std::optional<std::string>& setName,
                                           const std::string& sourceDir) {
  if (wanted == 1) return NotFirstFloppyText(now, setName, sourceDir);
  const unsigned before = wanted - 1;
  const std::string stillBefore = "This is still floppy " + std::to_string(before) + ".";
  if (now.files.empty() && now.others.empty()) return "No floppy in the drive.";
  if (const auto notAFile = SetFileNotAFile(now, sourceDir)) return *notAFile;
  if (now.files.empty()) return "No floppy in the drive.";
  if (setName) {
    if (!now.id || now.id->set != *setName) return "This floppy is not part of this set.";
    if (now.id->number == wanted) return std::nullopt;
    if (now.id->number == before) return stillBefore;
    return "This is floppy " + std::to_string(now.id->number) + ", not floppy " +
           std::to_string(wanted) + ".";
  }
  if (SameFiles(now.files, previous.files)) return stillBefore;
  return std::nullopt;
}

std::optional<std::string> NotFirstFloppyText(const FloppyListing& now,
                                              const std::optional<std::string>& setName,
                                              const std::string& sourceDir) {
  if (now.files.empty() && now.others.empty()) return "No floppy in the drive.";
  if (const auto notAFile = SetFileNotAFile(now, sourceDir)) return *notAFile;
  if (now.files.empty()) return "No floppy in the drive.";
  if (now.id) {
    if (setName && now.id->set != *setName) return "This floppy is not part of this set.";
    if (now.id->number != 1)
      return "This is floppy " + std::to_string(now.id->number) + ", not floppy 1.";
    return std::nullopt;
  }
  if (setName) return "This floppy is not part of this set.";
  // Without ids, floppy 1 is the one with the settings the installer read.
  const bool holdsSettings = std::any_of(
      now.files.begin(), now.files.end(),
      [](const FoundFile& file) { return EqualsIgnoringAsciiCase(file.name, kSettingsFileName); });
  if (!holdsSettings)
    return "This is not floppy 1: " + std::string(kSettingsFileName) + " is not on it.";
  return std::nullopt;
}

}  // namespace installer
