// Reading INSTALL.INI: the private-profile rules of a Windows initialization
// file, the section's key/value lines, and the installer settings they give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Result.h"

namespace installer {

inline constexpr std::size_t kMaxTextCharacters = 255;
inline constexpr std::size_t kMaxItemCharacters = 40;
inline constexpr std::size_t kMaxListEntries = 10;
inline constexpr std::size_t kFloppyCountCharacters = 3;
inline constexpr std::uintmax_t kMaxSettingsFileBytes = 1024 * 1024;

struct TProgramItem {
  std::string FileName{};
  std::string Title{};
  std::string IconFile{};
  std::string IconNumber{};
  bool operator==(const TProgramItem&) const = default;
};

struct TWinItem {
  std::string CommandLine{};
  std::string Title{};
  bool operator==(const TWinItem&) const = default;
};

// The result of converting the first characters of NumberOfFloppys.
struct FloppyCountSetting {
  std::string text;                     // the (at most 3) characters converted
  quelin::Result<std::uint16_t> count;  // or why it is not a valid integer value
  bool operator==(const FloppyCountSetting& other) const;
};

struct InstallIniSettings {
  std::string InstallTitle;
  std::string Dir;
  std::string GroupTitle;
  std::string GroupFile;
  std::vector<TProgramItem> ProgramItems;  // at least one
  std::vector<TWinItem> WinItems;
  std::vector<std::string> WinDirFiles;
  std::vector<std::string> SysDirFiles;
  std::optional<FloppyCountSetting> NumberOfFloppys;  // nullopt when missing or empty
  bool operator==(const InstallIniSettings&) const = default;
};

// The "key=value" lines of the first section named `section`, each at most 255
// characters; keys with an empty value are left out.
std::vector<std::string> ReadProfileSection(std::string_view fileBytes, std::string_view section);

// The integer conversion of the settings file: blanks, a sign, then decimal
// digits or "$" and hexadecimal digits; the low 16 bits are kept. Anything else
// gives the conversion's error text ("'x' is not a valid integer value").
quelin::Result<std::uint16_t> ConvertFloppyCount(std::string_view text);

InstallIniSettings ParseInstallIni(std::string_view fileBytes);

// Reads at most kMaxSettingsFileBytes of the file (a longer file is read as
// cut there), or says why it cannot be read.
quelin::Result<std::string> ReadSettingsFileBytes(const std::filesystem::path& path);

}  // namespace installer
