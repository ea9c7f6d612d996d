#include <gtest/gtest.h>
#include <sys/stat.h>

#include "CopyOneFile.h"
#include "InstallErrors.h"
#include "SzddCompress.h"
#include "TempDir.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

std::string Compressed(const std::string& text, char missing) {
  const auto bytes = lz::CompressSzdd(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), missing);
  return std::string(bytes.begin(), bytes.end());
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

std::string ErrorOf(const fs::path& source, const fs::path& target, mode_t mode) {
  try {
    CopyOneFile(source.string(), target.string(), mode);
  } catch (const InstallError& error) {
    return error.what();
  }
  return "no error";
}

// Only the target remains in the folder: no temporary file is left behind.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CopyOneFile, ExpandsCompressedFilesAndCopiesOthersWithTheirPermissions) {
  TempDir floppy, target;
  const std::string text = "QUELIN4 lunar calculator, lunar calculator, lunar calculator";
  WriteText(floppy.path() / "QUELIN_", Compressed(text, '4'));
  WriteText(floppy.path() / "NOTES.TXT", "plain");

  EXPECT_EQ(
      CopyOneFile((floppy.path() / "QUELIN_").string(), (target.path() / "QUELIN4").string(), 0755),
      static_cast<std::int64_t>(text.size()));
  EXPECT_EQ(CopyOneFile((floppy.path() / "NOTES.TXT").string(),
                        (target.path() / "NOTES.TXT").string(), 0444),
            5);
  EXPECT_EQ(ReadText(target.path() / "QUELIN4"), text);
  EXPECT_EQ(ModeOf(target.path() / "QUELIN4"), 0755u);
  EXPECT_EQ(ReadText(target.path() / "NOTES.TXT"), "plain");
  EXPECT_EQ(ModeOf(target.path() / "NOTES.TXT"), 0444u);

  // Read-only stays read-only: a second copy over it is refused, even for root.
  EXPECT_EQ(ErrorOf(floppy.path() / "NOTES.TXT", target.path() / "NOTES.TXT", 0444),
            "File access denied");
  EXPECT_EQ(Names(target.path()), (std::vector<std::string>{"NOTES.TXT", "QUELIN4"}));
}

TEST(CopyOneFile, FailedExpansionLeavesNoPartialTargetAndKeepsTheOldOne) {
  TempDir floppy, target;
  const std::string good = Compressed(std::string(5000, 'x') + "tail", 'A');
  WriteText(floppy.path() / "DATA.DA_", good.substr(0, good.size() - 1));
  WriteText(floppy.path() / "BAD.DA_", good.substr(0, 11));  // header cut short

  EXPECT_EQ(ErrorOf(floppy.path() / "DATA.DA_", target.path() / "DATA.DAT", 0644), kCopyFailedText);
  EXPECT_TRUE(Names(target.path()).empty());

  WriteText(target.path() / "DATA.DAT", "old good file");
  EXPECT_EQ(ErrorOf(floppy.path() / "DATA.DA_", target.path() / "DATA.DAT", 0644), kCopyFailedText);
  EXPECT_EQ(ErrorOf(floppy.path() / "BAD.DA_", target.path() / "DATA.DAT", 0644), kCopyFailedText);
  EXPECT_EQ(ReadText(target.path() / "DATA.DAT"), "old good file");
  EXPECT_EQ(Names(target.path()), std::vector<std::string>{"DATA.DAT"});
}

TEST(CopyOneFile, OpenAndCreateFailuresGiveTheirTexts) {
  TempDir floppy, target;
  WriteText(floppy.path() / "A", "a");
  fs::create_directory(target.path() / "A");
  EXPECT_EQ(ErrorOf(floppy.path() / "MISSING", target.path() / "X", 0644), "File not found");
  EXPECT_EQ(ErrorOf(floppy.path() / "A", target.path() / "nodir" / "A", 0644), "File not found");
  EXPECT_EQ(ErrorOf(floppy.path() / "A", target.path() / "A", 0644), "File access denied");
  EXPECT_EQ(ErrorOf(floppy.path() / "A", target.path() / std::string(300, 'n'), 0644),
            "Invalid filename");
  EXPECT_NE(ErrorOf(floppy.path() / "A", floppy.path() / "A", 0644).find("onto itself"),
            std::string::npos);
  EXPECT_EQ(ReadText(floppy.path() / "A"), "a");
}

}  // namespace
}  // namespace installer
