// INSTALL.INI under fuzzing. The input is the whole settings file. Whatever
// it holds, the reader must keep every text, list and item within its bound
// and give valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "InstallIni.h"
#include "Utf8.h"
#include "Utf8Text.h"

namespace {

using fuzz::Require;
using installer::CutToCharacters;

// Valid text that a cut at `maxCharacters` leaves whole.
bool WithinCharacters(const std::string& text, std::size_t maxCharacters) {
  return quelin::utf8::IsValid(text) && CutToCharacters(text, maxCharacters) == text;
}

void CheckList(const std::vector<std::string>& entries) {
  Require(entries.size() <= installer::kMaxListEntries, "a list has at most 10 entries");
  for (const std::string& entry : entries) {
    Require(WithinCharacters(entry, installer::kMaxTextCharacters),
            "a list entry is text of at most 255 characters");
  }
}

void CheckItemText(const std::string& text) {
  Require(WithinCharacters(text, installer::kMaxItemCharacters),
          "an item text has at most 40 characters");
}

void CheckSettings(const installer::InstallIniSettings& settings) {
  for (const std::string* text :
       {&settings.InstallTitle, &settings.Dir, &settings.GroupTitle, &settings.GroupFile}) {
    Require(WithinCharacters(*text, installer::kMaxTextCharacters),
            "a setting is text of at most 255 characters");
  }
  Require(
      !settings.ProgramItems.empty() && settings.ProgramItems.size() <= installer::kMaxListEntries,
      "there are 1 to 10 program items");
  for (const installer::TProgramItem& item : settings.ProgramItems) {
    for (const std::string* text : {&item.FileName, &item.Title, &item.IconFile, &item.IconNumber})
      CheckItemText(*text);
  }
  Require(settings.WinItems.size() <= installer::kMaxListEntries,
          "there are 0 to 10 Windows items");
  for (const installer::TWinItem& item : settings.WinItems) {
    CheckItemText(item.CommandLine);
    CheckItemText(item.Title);
  }
  CheckList(settings.WinDirFiles);
  CheckList(settings.SysDirFiles);
  if (settings.NumberOfFloppys) {
    const std::string& text = settings.NumberOfFloppys->text;
    Require(!text.empty() && WithinCharacters(text, installer::kFloppyCountCharacters),
            "the floppy count is converted from 1 to 3 characters");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view fileBytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : installer::ReadProfileSection(fileBytes, "Install")) {
    Require(!line.empty() && WithinCharacters(line, installer::kMaxTextCharacters),
            "a section line is text of 1 to 255 characters");
  }
  CheckSettings(installer::ParseInstallIni(fileBytes));
  return 0;
}
