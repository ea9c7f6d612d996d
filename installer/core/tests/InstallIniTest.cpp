/*
 * Feeds INI texts to ParseInstallIni and compares the resulting settings with expected ones, then
 * checks the floppy count conversion and the reading of the file's bytes on their own. Each
 * parsing case starts from what an empty file gives and states only its changes, so a setting
 * touched by mistake fails as well. Odd input such as junk bytes, huge lines or a bad number still
 * has to give settings; a bad number is kept as an error inside the count.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "InstallIni.h"
#include "TempDir.h"

namespace installer {
// Readable failures instead of the bytes of the structure.
void PrintTo(const FloppyCountSetting& setting, std::ostream* out) {
  *out << "{\"" << setting.text << "\", ";
  // The count is a Result: it holds either the number or the error that the text gave.
  if (setting.count) {
    *out << *setting.count;
  } else {
    *out << setting.count.error().message;
  }
  *out << "}";
}

namespace {

using namespace std::string_literals;

// What a file without any usable line parses to: a single program item with empty fields, not an
// empty list.
InstallIniSettings OneEmptyItem() {
  InstallIniSettings s;
  s.ProgramItems = {TProgramItem{}};
  return s;
}

// Repeats a whole string, which std::string(n, c) can't do for a character of two bytes. The cut
// tests need this because limits count characters: a line of 255 less the 11 of "GroupTitle="
// leaves 244 characters, or 488 bytes.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ParseInstallIni, SettingsFromTexts) {
  const std::string e = "\xC3\xA9";  // one two-byte character
  const std::string twelve = "1|2|3|4|5|6|7|8|9|10|11|12";
  const struct {
    const char* name;
    std::string text;
    // Edits a copy of the default settings, so an empty function means that the text changes
    // nothing.
    std::function<void(InstallIniSettings&)> expect;  // changes from one empty item
  } cases[] = {
      {"no Install section", "[Other]\nDir=/x\n", [](auto&) {}},
      {"empty file", "", [](auto&) {}},
      {"full section",
       "\xEF\xBB\xBF; comment\r\n[install]\r\n InstallTitle = Quelin  setup \r\nDir=~/quelin\r\n"
       "GroupTitle=Quelin\r\nGroupFile=quelin.grp\r\nExeName=QUELIN4|README.TXT\r\n"
       "Exetitle=Quelin 4|Read me\r\nIconName=quelin.png\r\nIconNumber=0\r\n"
       "PutInWinDir=A.DL_|B.DLL\r\nPutInSysDir=C.SY_\r\nNumberOfFloppys=2\r\n[Next]\r\nDir=/no\r\n",
       [](auto& s) {
         // Spaces around the key and value are dropped, while the two inside the value stay. The
         // byte order mark and the carriage returns are dropped too.
         s.InstallTitle = "Quelin  setup";
         s.Dir = "~/quelin";
         s.GroupTitle = "Quelin";
         s.GroupFile = "quelin.grp";
         // Columns from separate keys are joined by position. The second program has no icon
         // entries, so those fields stay empty.
         s.ProgramItems = {{"QUELIN4", "Quelin 4", "quelin.png", "0"}, {"README.TXT", "Read me"}};
         s.WinDirFiles = {"A.DL_", "B.DLL"};
         s.SysDirFiles = {"C.SY_"};
         s.NumberOfFloppys = FloppyCountSetting{"2", 2};
       }},
      {"other letter case", "[INSTALL]\nexename=A.EXE\nNUMBEROFFLOPPYS=3\n",
       [](auto& s) {
         s.ProgramItems = {{"A.EXE"}};
         s.NumberOfFloppys = FloppyCountSetting{"3", 3};
       }},
      {"first line of a key and first section win",
       "[Install]\nDir=/first\nDIR=/second\nGroupTitle=\nGroupTitle=G\n[Install]\nGroupFile=f\n",
       [](auto& s) { s.Dir = "/first"; }},
      {"trailing bar", "[Install]\nExeName=A.EXE|B.EXE|\n",
       [](auto& s) {
         // A bar at the end of the line does not start another entry.
         s.ProgramItems = {{"A.EXE"}, {"B.EXE"}};
       }},
      {"two bars", "[Install]\nExeName=A.EXE||B.EXE\n",
       [](auto& s) {
         // Between two bars there is an entry, and it is empty. Dropping it would shift later
         // programs against their titles and icons.
         s.ProgramItems = {{"A.EXE"}, {""}, {"B.EXE"}};
       }},
      {"twelve entries", "[Install]\nExeName=" + twelve + "\nPutInSysDir=" + twelve + "\n",
       [](auto& s) {
         s.ProgramItems.clear();
         // Lists stop at ten entries, so 11 and 12 are lost.
         for (int i = 1; i <= 10; ++i) s.ProgramItems.push_back({std::to_string(i)});
         s.SysDirFiles = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
       }},
      {"45-character entries", "[Install]\nExeName=" + Repeat("a", 45) + "|" + Repeat(e, 45) + "\n",
       [&](auto& s) {
         // An entry is cut to 40 characters, not 40 bytes: the accented entry keeps 80 bytes and
         // no character is split.
         s.ProgramItems = {{Repeat("a", 40)}, {Repeat(e, 40)}};
       }},
      {"fewer titles", "[Install]\nExeName=A|B|C\nExetitle=Ta\nIconNumber=|2|3|4\n",
       [](auto& s) {
         // The names decide how many items there are. The first icon number is empty, 2 and 3 go
         // to B and C, and 4 has no program to belong to.
         s.ProgramItems = {{"A", "Ta"}, {"B", "", "", "2"}, {"C", "", "", "3"}};
       }},
      {"Windows items", "[Install]\nWinExeName=notepad x.txt|calc\nWinExetitle=Notes\n",
       [](auto& s) {
         s.WinItems = {{"notepad x.txt", "Notes"}, {"calc", ""}};
       }},
      {"WinExetitle without WinExeName", "[Install]\nWinExetitle=Notes\n", [](auto&) {}},
      {"long line cut at 255 characters", "[Install]\nDir=" + Repeat("d", 300) + "\n",
       [](auto& s) { s.Dir = Repeat("d", 251); }},
      {"multibyte characters at the cut", "[Install]\nGroupTitle=" + Repeat(e, 300) + "\n",
       [&](auto& s) { s.GroupTitle = Repeat(e, 255 - 11); }},
      {"Latin-1 file", "[Install]\nGroupTitle=Lune \xE9t\xE9\n",
       [](auto& s) { s.GroupTitle = "Lune \xC3\xA9t\xC3\xA9"; }},
      {"NumberOfFloppys 1000", "[Install]\nNumberOfFloppys=1000\n",
       [](auto& s) {
         // The text is cut to three characters before conversion, so 1000 becomes 100.
         s.NumberOfFloppys = FloppyCountSetting{"100", 100};
       }},
      {"NumberOfFloppys $0A", "[Install]\nNumberOfFloppys=$0A\n",
       [](auto& s) {
         s.NumberOfFloppys = FloppyCountSetting{"$0A", 10};
       }},
      {"NumberOfFloppys x", "[Install]\nNumberOfFloppys=x\n",
       [](auto& s) {
         // The parser doesn't reject the file: the text is kept along with the error for whoever
         // uses the count.
         s.NumberOfFloppys =
             FloppyCountSetting{"x", quelin::Fail("'x' is not a valid integer value")};
       }},
      {"NumberOfFloppys -1", "[Install]\nNumberOfFloppys=-1\n",
       [](auto& s) {
         // Only the low 16 bits are kept, which turns -1 into 65535.
         s.NumberOfFloppys = FloppyCountSetting{"-1", 65535};
       }},
      {"NumberOfFloppys empty", "[Install]\nNumberOfFloppys=\n", [](auto&) {}},
      {"values in quotes",
       "[Install]\nDir=\"~/My Apps\"\nGroupTitle= \"\"Quelin\"\" \nExeName=\"A|B\"\n"
       "Exetitle=\"x\nGroupFile=\"\"\n",
       [](auto& s) {
         s.Dir = "~/My Apps";
         s.GroupTitle = "\"Quelin\"";  // one pair only
         // Quotes come off the whole value before it is split at the bars, so "A|B" gives A and B.
         // A lone opening quote has no partner and stays.
         s.ProgramItems = {{"A", "\"x"}, {"B"}};
       }},
      {"binary junk", "[Install]\0\xFF\xFE\n=\n[\n]\nExeName\n"s, [](auto&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallIniSettings expected = OneEmptyItem();
    c.expect(expected);
    const InstallIniSettings got = ParseInstallIni(c.text);
    // Compared field by field, so a failure names the setting that differs.
    EXPECT_EQ(got.InstallTitle, expected.InstallTitle);
    EXPECT_EQ(got.Dir, expected.Dir);
    EXPECT_EQ(got.GroupTitle, expected.GroupTitle);
    EXPECT_EQ(got.GroupFile, expected.GroupFile);
    EXPECT_EQ(got.ProgramItems, expected.ProgramItems);
    EXPECT_EQ(got.WinItems, expected.WinItems);
    EXPECT_EQ(got.WinDirFiles, expected.WinDirFiles);
    EXPECT_EQ(got.SysDirFiles, expected.SysDirFiles);
    EXPECT_EQ(got.NumberOfFloppys, expected.NumberOfFloppys);
  }
}

TEST(ConvertFloppyCount, DecimalOrDollarHexLow16Bits) {
  const struct {
    std::string text;
    // The sign comes before the dollar, so "-$1" is -1 and wraps to 65535. Spaces in front are
    // accepted, but 0x is not a hex mark here.
    std::optional<std::uint16_t> count;  // nullopt: not an integer
  } cases[] = {{"2", 2},
               {"+7", 7},
               {" 12", 12},
               {"$ff", 255},
               {"$", std::nullopt},
               {"-", std::nullopt},
               {"1x", std::nullopt},
               {"0x1", std::nullopt},
               {"-$1", 65535},
               {"0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto converted = ConvertFloppyCount(c.text);
    if (c.count) {
      // ASSERT is needed because the next line reads the value, which a failed Result doesn't
      // have.
      ASSERT_TRUE(converted) << converted.error().message;
      EXPECT_EQ(*converted, *c.count);
    } else {
      ASSERT_FALSE(converted) << *converted;
      EXPECT_EQ(converted.error().message, "'" + c.text + "' is not a valid integer value");
    }
  }
}

TEST(ParseInstallIni, HugeAndLongLinedInputStaysBounded) {
  // One key line of a megabyte and a section of a hundred thousand keys.
  std::string text = "[Install]\nDir=" + std::string(1 << 20, 'x') + "\n";
  for (int i = 0; i < 100000; ++i) {
    text += 'k';
    text += std::to_string(i);
    text += "=v\n";
  }
  text += "GroupTitle=late\n";
  const InstallIniSettings got = ParseInstallIni(text);
  // A line is cut at 255 characters, of which "Dir=" takes 4.
  EXPECT_EQ(got.Dir.size(), 251u);
  // The last key is still found, so neither the cut line nor the number of keys before it hides
  // later lines.
  EXPECT_EQ(got.GroupTitle, "late");
}

TEST(ReadSettingsFileBytes, ReadsAFileButNeverWaitsOnWhatStandsInItsPlace) {
  const quelin::testing::TempDir dir;
  const std::filesystem::path ini = dir.path() / "INSTALL.INI";
  quelin::testing::WriteText(ini, "[Install]\nDir=/x\n");
  EXPECT_EQ(ReadSettingsFileBytes(ini).value_or("failed"), "[Install]\nDir=/x\n");

  // A FIFO without a writer would block a plain open for good.
  std::filesystem::remove(ini);
  // Without the FIFO the path would just be missing, and the check below could pass without
  // testing the wait.
  ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
  EXPECT_FALSE(ReadSettingsFileBytes(ini));
}

}  // namespace
}  // namespace installer
