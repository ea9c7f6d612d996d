#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

#include <cerrno>
#include <cstdlib>

#include "FloppyFiles.h"
#include "InstallErrors.h"
#include "InstallPaths.h"
#include "TempDir.h"

namespace installer {
namespace {

using quelin::testing::TempDir;
using quelin::testing::WriteText;

namespace fs = std::filesystem;

TEST(SearchFloppy, RegularVisibleFilesDirectlyInTheFolderInNameOrder) {
  TempDir floppy;
  WriteText(floppy.path() / "b.txt", "bb");
  WriteText(floppy.path() / "A.EXE", "a");
  WriteText(floppy.path() / "README.TX_", "readme");
  WriteText(floppy.path() / ".hidden", "h");
  fs::create_directory(floppy.path() / "SUBDIR");
  WriteText(floppy.path() / "SUBDIR" / "INNER", "i");
  fs::create_symlink(floppy.path() / "A.EXE", floppy.path() / "LINK");
  ASSERT_EQ(::mkfifo((floppy.path() / "FIFO").c_str(), 0644), 0);
  fs::permissions(floppy.path() / "README.TX_", fs::perms(0444));

  const std::vector<FoundFile> found = SearchFloppy(floppy.path()).files;
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].name, "A.EXE");
  EXPECT_EQ(found[1].name, "README.TX_");
  EXPECT_EQ(found[1].size, 6);
  EXPECT_EQ(found[1].permissions, 0444u);
  EXPECT_EQ(found[2].name, "b.txt");

  EXPECT_EQ(MeasureSource(floppy.path()).size, 10);  // hidden files use the medium too
  EXPECT_EQ(MeasureSource(floppy.path()).free, 0);
  EXPECT_EQ(MeasureSource(floppy.path() / "missing").size, -1);
  EXPECT_EQ(MeasureSource(floppy.path() / "missing").free, -1);
  EXPECT_TRUE(SearchFloppy(floppy.path() / "missing").files.empty());
}

TEST(FloppyFiles, InstallerFilesAndDestinations) {
  // A FAT floppy finds its names in any letter case: so does the installer, but where both
  // spellings are on the floppy the exact one alone is the installer's.
  const auto floppyOf = [](std::vector<std::string> names) {
    std::vector<FoundFile> files;
    for (std::string& name : names) files.push_back({std::move(name), 0, 0644});
    return files;
  };
  const struct {
    const char* name;
    std::vector<std::string> onFloppy;
    bool installers;
  } cases[] = {
      {"INSTALL.EXE", {"INSTALL.EXE"}, true},
      {"INSTALL.INI", {"INSTALL.INI"}, true},
      {"install", {"install"}, true},
      {"install.ini", {"install.ini"}, true},
      {"INSTALL", {"INSTALL", "INSTALL.INI"}, true},  // started as .../install
      {"Install.Exe", {"Install.Exe"}, true},
      {"INSTALL", {"INSTALL", "install"}, false},  // the package's own file of that name
      {"install.ini", {"install.ini", "INSTALL.INI"}, false},
      {"INSTALLER", {"INSTALLER"}, false},
      {"README.TXT", {"README.TXT"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsInstallerFile(c.name, "install", floppyOf(c.onFloppy)), c.installers) << c.name;
  }
  EXPECT_FALSE(IsInstallerFile("", "", floppyOf({""})));

  const std::vector<std::string> win = {"QUELIN.IN_", "BOTH.DLL"};
  const std::vector<std::string> sys = {"both.dll", "VBRUN.DL_"};
  EXPECT_EQ(DestinationDirectory("quelin.in_", win, sys, "/w", "/s", "/t"), "/w");
  EXPECT_EQ(DestinationDirectory("BOTH.DLL", win, sys, "/w", "/s", "/t"), "/w");
  EXPECT_EQ(DestinationDirectory("VBRUN.DL_", win, sys, "/w", "/s", "/t"), "/s");
  EXPECT_EQ(DestinationDirectory("QUELIN_", win, sys, "/w", "/s", "/t"), "/t");
}

TEST(ProgressIncrement, PercentOfTheUsedBytesWithoutOverflow) {
  EXPECT_EQ(ProgressIncrement(50, 200), 25);
  EXPECT_EQ(ProgressIncrement(199, 200), 99);
  EXPECT_EQ(ProgressIncrement(200, 200), 100);
  EXPECT_GT(ProgressIncrement(1000, 200), 100);
  EXPECT_EQ(ProgressIncrement(INT64_MAX / 2, INT64_MAX), 49);
  EXPECT_GT(ProgressIncrement(INT64_MAX, 1), 100);
  EXPECT_EQ(ProgressIncrement(100, 0), 0);
  EXPECT_EQ(ProgressIncrement(100, -5), 0);
}

TEST(InstallPaths, ExpandAndDirectories) {
  EXPECT_EQ(DirectoryWithSlash("/media/floppy/install"), "/media/floppy/");

  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/";
  EXPECT_EQ(ExpandHome("~/quelin"), JoinPath(home, "quelin"));
  EXPECT_EQ(ExpandHome("/opt/~/x"), "/opt/~/x");
  EXPECT_EQ(ExpandHome("~user"), "~user");
  EXPECT_EQ(AbsoluteDirectory("~/quelin"), JoinPath(home, "quelin") + "/");
  EXPECT_EQ(AbsoluteDirectory("/opt/q/"), "/opt/q/");
  EXPECT_EQ(AbsoluteDirectory("q"), (std::filesystem::current_path() / "q/").string());

  ::setenv("INSTALL_WINDOWS_DIR", "/win", 1);
  ::setenv("INSTALL_SYSTEM_DIR", "/sys32", 1);
  EXPECT_EQ(WindowsDirectory(), "/win");
  EXPECT_EQ(SystemDirectory(), "/sys32");
  ::unsetenv("INSTALL_WINDOWS_DIR");
  ::unsetenv("INSTALL_SYSTEM_DIR");
  ::setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(WindowsDirectory(), "/data");
  ::setenv("XDG_DATA_HOME", "data", 1);
  EXPECT_EQ(WindowsDirectory(), JoinPath(home, ".local/share"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(WindowsDirectory(), JoinPath(home, ".local/share"));
  EXPECT_EQ(SystemDirectory(), JoinPath(home, ".local/lib"));
}

TEST(OpenErrorText, SystemCodesGiveTheStandardTexts) {
  const struct {
    int error;
    const char* text;
  } cases[] = {{ENOENT, "File not found"},      {ENAMETOOLONG, "Invalid filename"},
               {EINVAL, "Invalid filename"},    {EMFILE, "Too many open files"},
               {ENFILE, "Too many open files"}, {EACCES, "File access denied"},
               {EPERM, "File access denied"},   {EROFS, "File access denied"},
               {EISDIR, "File access denied"},  {ENODEV, "Invalid drive"},
               {ENXIO, "Invalid drive"},        {ENOSPC, "Disk full"},
               {EDQUOT, "Disk full"},           {EIO, "I/O error 5"}};
  for (const auto& c : cases) EXPECT_EQ(OpenErrorText(c.error), c.text) << c.error;
}

}  // namespace
}  // namespace installer
