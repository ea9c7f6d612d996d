#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "CompressedText.h"
#include "CopyOneFile.h"
#include "FloppyFiles.h"
#include "InstallErrors.h"
#include "OwnTemporaries.h"
#include "TempDir.h"

namespace installer {
namespace {

using quelin::testing::ReadText;
using quelin::testing::TempDir;
using quelin::testing::WriteText;

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

// The error box's text of a failed copy, which the form's throwing
// CopyOneFile must give just as CopyFloppyFile does.
std::string ErrorOf(const fs::path& source, const fs::path& target, mode_t mode) {
  const auto copied = CopyFloppyFile(source.string(), target.string(), mode);
  std::string thrown = "no error";
  try {
    CopyOneFile(source.string(), target.string(), mode);
  } catch (const InstallError& error) {
    thrown = error.what();
  }
  const std::string text = copied ? "no error" : copied.error().message;
  EXPECT_EQ(thrown, text) << "CopyOneFile and CopyFloppyFile disagree";
  return text;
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
  WriteText(floppy.path() / "QUELIN_", CompressedText(text, '4'));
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
  const std::string good = CompressedText(std::string(5000, 'x') + "tail", 'A');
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

TEST(CopyOneFile, TheLongestFileNameInstalls) {
  TempDir floppy, target;
  const std::string name(255, 'n');  // NAME_MAX on Linux file systems
  WriteText(floppy.path() / "N", "long name");
  EXPECT_EQ(CopyOneFile((floppy.path() / "N").string(), (target.path() / name).string(), 0644), 9);
  EXPECT_EQ(ReadText(target.path() / name), "long name");
  EXPECT_EQ(Names(target.path()), std::vector<std::string>{name});
}

// What was put in a floppy file's place after the floppy was listed is judged
// as opened: it is refused with a text naming the file, and nothing waits.
TEST(CopyOneFile, ASourceSwappedForALinkOrAFifoIsRefusedWithoutWaiting) {
  TempDir floppy, target;
  WriteText(floppy.path() / "SECRET", "not on the floppy");
  const struct {
    const char* name;
    void (*make)(const fs::path& place);
  } swaps[] = {
      {"LINK", [](const fs::path& place) { fs::create_symlink("SECRET", place); }},
      {"FIFO", [](const fs::path& place) { ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0); }},
      {"DIR", [](const fs::path& place) { fs::create_directory(place); }},
  };
  for (const auto& swap : swaps) {
    const fs::path source = floppy.path() / swap.name;
    WriteText(source, "listed as a regular file");
    const auto listed = SearchFloppy(floppy.path());
    ASSERT_TRUE(std::any_of(listed.begin(), listed.end(),
                            [&](const FoundFile& f) { return f.name == swap.name; }));
    fs::remove(source);
    swap.make(source);
    EXPECT_EQ(ErrorOf(source, target.path() / swap.name, 0644),
              "The floppy file " + source.string() + " is not a regular file")
        << swap.name;
    const auto expandedName = lz::ExpandedNameOfFile(source);
    ASSERT_FALSE(expandedName) << swap.name;
    EXPECT_EQ(expandedName.error().message, source.string() + " is not a regular file");
  }
  EXPECT_TRUE(Names(target.path()).empty());
}

TEST(CopyOneFile, LeftoversOfAKilledRunAreRemovedByTheNextRunAndNothingElse) {
  TempDir floppy, target;
  WriteText(floppy.path() / "BIG.BIN", std::string(512 * 1024, 'b'));
  WriteText(floppy.path() / "SMALL", "s");

  // A run killed while it writes: its temporary stays behind.
  const pid_t killed = ::fork();
  if (killed == 0) {
    CopyOneFile((floppy.path() / "BIG.BIN").string(), (target.path() / "big.bin").string(), 0644,
                [](std::int64_t) { ::raise(SIGKILL); });
    ::_exit(0);
  }
  ASSERT_GT(killed, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> leftover = Names(target.path());
  ASSERT_EQ(leftover.size(), 1u);
  EXPECT_EQ(OwnerOfTemporaryName(leftover[0], kTemporaryFilePrefix), killed);

  // A live run's temporary (pid 1 never ends) and other files stay.
  const std::string live = std::string(kTemporaryFilePrefix) + "1-Live00";
  const std::string others[] = {".big.bin.Ab12Cd", "notes.txt", live};
  for (const std::string& name : others) WriteText(target.path() / name, "keep");

  CopyOneFile((floppy.path() / "SMALL").string(), (target.path() / "small").string(), 0644);
  std::vector<std::string> expected(std::begin(others), std::end(others));
  expected.push_back("small");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(target.path()), expected);
}

// Sets the file creation mask for one test.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;
  ~Umask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

// A FAT floppy shows made-up modes (all executable from a plain mount, none
// from an automounter's showexec): the installed file's mode comes from what
// the file is, after expansion, and the medium's read-only flag.
TEST(CopyOneFile, FromAMediumWithoutModesTheModeIsDerivedFromTheFile) {
  TempDir floppy, target;
  const Umask mask(027);
  const std::string elf = std::string(
                              "\x7f"
                              "ELF\x02\x01\x01",
                              7) +
                          std::string(100, '\0');
  const struct {
    const char* name;
    std::string bytes;
    mode_t shown;    // the mode the medium shows
    mode_t derived;  // without modes on the medium
  } cases[] = {
      {"QUELIN4", elf, 0644, 0750},
      {"QUELIN_", CompressedText(elf, '4'), 0644, 0750},  // a program once expanded
      {"setup.sh", "#!/bin/sh\necho\n", 0600, 0750},
      {"README.TXT", "text", 0755, 0640},
      {"READONLY.TXT", "text", 0555, 0440},
      {"PROGRO", elf, 0444, 0550},
      {"EMPTY", "", 0755, 0640},
      {"ELFISH",
       "\x7f"
       "EL",
       0755, 0640},  // too short to be a program
  };
  for (const auto& c : cases) {
    WriteText(floppy.path() / c.name, c.bytes);
    const fs::path from = floppy.path() / c.name,
                   derived = target.path() / (std::string("d-") + c.name),
                   kept = target.path() / (std::string("k-") + c.name);
    CopyOneFile(from.string(), derived.string(), c.shown, {}, SourceModes::NotKept);
    CopyOneFile(from.string(), kept.string(), c.shown, {}, SourceModes::Kept);
    EXPECT_EQ(ModeOf(derived), c.derived) << c.name;
    EXPECT_EQ(ModeOf(kept), c.shown) << c.name;  // a Unix medium: the exact bits
  }
}

TEST(TargetPermissions, OnlyFileSystemsWithoutUnixModesAreTold) {
  const struct {
    std::int64_t type;
    bool keeps;
  } cases[] = {
      {0x4d44, false},      // msdos / vfat
      {0x2011BAB0, false},  // exfat
      {0xEF53, true},       // ext2/3/4
      {0x01021994, true},   // tmpfs
      {0x58465342, true},   // xfs
      {0x9123683E, true},   // btrfs
  };
  for (const auto& c : cases) EXPECT_EQ(FileSystemKeepsModes(c.type), c.keeps) << c.type;
}

TEST(TargetPermissions, TheCurrentUmaskIsReadWithoutChangingIt) {
  const Umask mask(023);
  EXPECT_EQ(CurrentUmask(), 023u);
  EXPECT_EQ(CurrentUmask(), 023u);
}

}  // namespace
}  // namespace installer
