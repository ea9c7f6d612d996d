#include "FloppyFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "TargetPermissions.h"
#include "Utf8Text.h"

namespace installer {
namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return EqualsIgnoringAsciiCase(n, name); });
}

}  // namespace

FloppyEntries SearchFloppy(const std::filesystem::path& sourceDir) {
  FloppyEntries entries;
  std::error_code error;
  for (std::filesystem::directory_iterator it(sourceDir, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0) continue;
    if (S_ISREG(info.st_mode)) {
      entries.files.push_back(
          {name, static_cast<std::int64_t>(info.st_size),
           static_cast<mode_t>(info.st_mode & kModeBits),
           static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNanosecondsPerSecond +
               info.st_mtim.tv_nsec});
    } else {
      entries.others.push_back({name, static_cast<mode_t>(info.st_mode & S_IFMT)});
    }
  }
  const auto byName = [](const auto& a, const auto& b) { return a.name < b.name; };
  std::sort(entries.files.begin(), entries.files.end(), byName);
  std::sort(entries.others.begin(), entries.others.end(), byName);
  return entries;
}

bool IsInstallerFile(const std::string& name, const std::string& ownProgramName,
                     const std::vector<FoundFile>& floppyFiles) {
  for (const std::string_view own :
       {std::string_view("INSTALL.EXE"), std::string_view("INSTALL.INI"),
        std::string_view(ownProgramName)}) {
    if (own.empty()) continue;
    if (name == own) return true;
    if (!EqualsIgnoringAsciiCase(name, own)) continue;
    const bool exactlyThere = std::any_of(floppyFiles.begin(), floppyFiles.end(),
                                          [&](const FoundFile& file) { return file.name == own; });
    if (!exactlyThere) return true;
  }
  return false;
}

std::string NameOnFloppy(const std::filesystem::path& sourceDir, const std::string& name) {
  std::vector<std::string> names;
  for (const FoundFile& file : SearchFloppy(sourceDir).files) names.push_back(file.name);
  return FindIgnoringCase(names, name).value_or(name);
}

std::string DestinationDirectory(const std::string& floppyName,
                                 const std::vector<std::string>& winDirFiles,
                                 const std::vector<std::string>& sysDirFiles,
                                 const std::string& winDir, const std::string& sysDir,
                                 const std::string& targetDir) {
  if (Contains(winDirFiles, floppyName)) return winDir;
  if (Contains(sysDirFiles, floppyName)) return sysDir;
  return targetDir;
}

int ProgressIncrement(std::int64_t written, std::int64_t usedBytes) {
  // Without a used-byte figure there is no measure; the bar then stands still.
  if (usedBytes <= 0 || written <= 0) return 0;
  // written * 100 / usedBytes without overflow for any 64-bit size.
  const std::int64_t whole = written / usedBytes;
  const std::int64_t rest = written % usedBytes;
  constexpr std::int64_t kPercent = 100;
  if (whole >= kPercent) return static_cast<int>(kPercent + 1);  // off the bar: dropped
  const auto fraction =
      static_cast<std::int64_t>((static_cast<__int128>(rest) * kPercent) / usedBytes);
  const std::int64_t increment = whole * kPercent + fraction;
  return static_cast<int>(std::min<std::int64_t>(increment, kPercent + 1));
}

}  // namespace installer
