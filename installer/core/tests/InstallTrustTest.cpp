// What makes "Installation successfully terminated !!" true: the right floppy
// each time, files that are as the set made them, items that work, nothing of
// someone else's replaced unasked, and a record to take it all out again.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

#include "CompressedText.h"
#include "InstallErrors.h"
#include "InstallRecord.h"
#include "RunFixture.h"

namespace installer {
namespace {

using namespace installer::testing;
using quelin::testing::ReadText;
using quelin::testing::WriteText;

namespace fs = std::filesystem;

std::string IdText(const std::string& set, int disk) {
  return "# quelin floppy set\nset=" + set + "\ndisk=" + std::to_string(disk) + "\n";
}

std::string ListLine(const std::string& bytes, const std::string& name) {
  return ToHex(DigestOf(bytes)) + "  " + name + "\n";
}

class InstallTrust : public InstallRunSteps {
 protected:
  // Asks for floppy 2 and, at each question, makes the drive hold the next
  // of `drives` (one call per question).
  void SecondFloppyThrough(std::vector<std::function<void()>> drives) {
    state.FloppyCount = 2;
    window.whileAsking = [this, drives = std::move(drives), next = std::size_t{0}]() mutable {
      ASSERT_LT(next, drives.size()) << "asked once more than the test planned";
      drives[next++]();
    };
  }
  void Disk2() { Put("B.TXT", "b"); }
};

const Box kAskForTwo{Box::FloppyQuestion, "Insert floppy 2 into drive please..."};

TEST_F(InstallTrust, AFloppyThatIsStillTheFirstOrNoneIsNotTakenAndAskedForAgain) {
  Put("A.TXT", "a");
  SecondFloppyThrough({[] {},    // Yes without swapping
                       [this] {  // Yes with an empty drive
                         floppy.Swap();
                         fs::remove(floppy.path() / "INSTALL.INI");
                       },
                       [this] { Disk2(); }});
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(window.boxes, (std::vector<Box>{kAskForTwo,
                                            {Box::Information, "This is still floppy 1."},
                                            kAskForTwo,
                                            {Box::Information, "No floppy in the drive."},
                                            kAskForTwo}));
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"A.TXT", "B.TXT"}));
  EXPECT_EQ(window.status, kInstalledText);

  // A drive that is gone altogether is no floppy either; No then cancels.
  floppy.Swap();
  Put("INSTALL.INI", "[Install]\n");
  Put("A.TXT", "a");
  window = FakeWindow();
  window.dirName = target.str();
  window.answers = {true, false};
  window.whileAsking = [this] { fs::remove_all(floppy.path()); };
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(
      window.boxes,
      (std::vector<Box>{kAskForTwo, {Box::Information, "No floppy in the drive."}, kAskForTwo}));
  EXPECT_EQ(window.status, kCanceledText);
}

TEST_F(InstallTrust, ASetWhoseDisksCarryIdsTakesOnlyItsOwnNextDisk) {
  Put("DISK1.ID", IdText("quelin-1", 1));
  Put("A.TXT", "a");
  const auto disk = [this](const std::string& set, int number) {
    return [this, set, number] {
      floppy.Swap();
      Put("DISK" + std::to_string(number) + ".ID", IdText(set, number));
      Put("B" + std::to_string(number) + ".TXT", set);
    };
  };
  SecondFloppyThrough(
      {disk("quelin-0", 2), disk("quelin-1", 3), disk("quelin-1", 1), disk("quelin-1", 2)});
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(window.boxes,
            (std::vector<Box>{kAskForTwo,
                              {Box::Information, "This floppy is not part of this set."},
                              kAskForTwo,
                              {Box::Information, "This is floppy 3, not floppy 2."},
                              kAskForTwo,
                              {Box::Information, "This is still floppy 1."},
                              kAskForTwo}));
  // The ids belong to the set: they are not installed.
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"A.TXT", "B2.TXT"}));
}

// Whatever a run before left in the drive, a run copies nothing until floppy 1 is in it:
// it asks for floppy 1 as for any other, and says what is in the drive instead.
TEST_F(InstallTrust, ANewRunAsksForFloppyOneFirstWhenAnotherIsInTheDrive) {
  const Box askForOne{Box::FloppyQuestion, "Insert floppy 1 into drive please..."};
  const auto disk = [this](bool ids, int number) {
    floppy.Swap();
    if (number == 2) fs::remove(floppy.path() / "INSTALL.INI");
    if (ids) Put("DISK" + std::to_string(number) + ".ID", IdText("quelin-1", number));
    Put("F" + std::to_string(number) + ".TXT", "of floppy " + std::to_string(number));
  };
  for (const bool ids : {true, false}) {
    SCOPED_TRACE(ids ? "a set with ids" : "a set without ids");
    fs::remove_all(target.path());
    fs::create_directory(target.path());
    Put("INSTALL.INI", "[Install]\n");
    disk(ids, 2);
    state.FloppyCount = 2;
    window = FakeWindow();
    window.dirName = target.str() + "/quelin";
    int question = 0;
    window.whileAsking = [&] {
      if (++question <= 2) {
        EXPECT_FALSE(fs::exists(target.path() / "quelin")) << "made before floppy 1 was in";
      }
      if (question == 2) {
        Put("INSTALL.INI", "[Install]\n");
        disk(ids, 1);
      }
      if (question == 3) disk(ids, 2);
    };
    EXPECT_EQ(Run(), "");
    const std::string inDrive =
        ids ? "This is floppy 2, not floppy 1." : "This is not floppy 1: INSTALL.INI is not on it.";
    EXPECT_EQ(window.boxes,
              (std::vector<Box>{askForOne, {Box::Information, inDrive}, askForOne, kAskForTwo}));
    EXPECT_EQ(FileNames(target.path() / "quelin"), (std::vector<std::string>{"F1.TXT", "F2.TXT"}));
    EXPECT_EQ(window.status, kInstalledText);
  }
  // No at the question for floppy 1 stops the run before anything is made.
  disk(true, 2);
  window = FakeWindow();
  window.dirName = target.str() + "/other";
  window.answers = {false};
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(window.boxes, std::vector<Box>{askForOne});
  EXPECT_EQ(window.status, kCanceledText);
  EXPECT_FALSE(fs::exists(target.path() / "other"));
}

// Something else than a file in the place of one of the set's files never turns checking
// off nor skips the file unsaid: the run ends, naming what stands where.
TEST_F(InstallTrust, ASetFileThatIsNotAFileEndsTheRunByName) {
  const std::string program = "#!/bin/sh\necho lunar\n";
  const std::string list = ListLine(program, "QUELIN4") + ListLine("notes", "NOTES.TXT");
  const std::function<void(const std::string&)> makeFifo = [](const std::string& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  };
  const std::function<void(const std::string&)> makeFolder = [](const std::string& path) {
    fs::create_directory(path);
  };
  const std::function<void(const std::string&)> makeLink = [this](const std::string& path) {
    fs::create_symlink(floppy.path() / "NOTES.TXT", path);
  };
  const struct {
    const char* what;
    std::string name;
    std::function<void(const std::string&)> make;
    std::string reason;
  } cases[] = {
      {"a FIFO as the list", "SHA256.SUM", makeFifo,
       "/SHA256.SUM is not a regular file: it is a FIFO"},
      {"a folder as the list", "SHA256.SUM", makeFolder,
       "/SHA256.SUM is not a regular file: it is a directory"},
      {"a link as the list", "sha256.sum", makeLink,
       "/sha256.sum is not a regular file: it is a symbolic link"},
      {"no list", "", nullptr, ""},
      {"a FIFO as a listed file", "QUELIN_", makeFifo,
       "/QUELIN_ is not a regular file: it is a FIFO"},
      {"a FIFO as the disk's id", "DISK1.ID", makeFifo,
       "/DISK1.ID is not a regular file: it is a FIFO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    floppy.Swap();
    Put("NOTES.TXT", "notes");
    if (c.name != "DISK1.ID") Put("DISK1.ID", IdText("quelin-7", 1) + "checksums=SHA256.SUM\n");
    if (c.name != "QUELIN_") Put("QUELIN_", CompressedText(program, '4'));
    if (c.name.empty()) {
      // The disk's id says the list is there: without it nothing is checked, so nothing goes.
    } else {
      if (!IsChecksumListName(c.name)) Put("SHA256.SUM", list);
      c.make((floppy.path() / c.name).string());
    }
    window = FakeWindow();
    window.dirName = target.str();
    const std::string reason = c.name.empty() ? "the checksum list " + floppy.str() +
                                                    "/SHA256.SUM that DISK1.ID names is missing"
                                              : floppy.str() + c.reason;
    EXPECT_EQ(Run(), std::string(kCopyFailedText) + " | " + reason);
    EXPECT_TRUE(TargetNames().empty());
    EXPECT_NE(window.status, kInstalledText);
  }

  // A set without marks: an item's file in any form, but not a folder of other things.
  floppy.Swap();
  state.ProgramItems = {{"QUELIN4", "Lunar calculator"}};
  fs::create_directory(floppy.path() / "EXTRAS");
  makeFifo((floppy.path() / "QUELIN_").string());
  window = FakeWindow();
  window.dirName = target.str();
  EXPECT_EQ(Run(), std::string(kCopyFailedText) + " | " + floppy.str() +
                       "/QUELIN_ is not a regular file: it is a FIFO");
  fs::remove(floppy.path() / "QUELIN_");
  Put("QUELIN_", CompressedText(program, '4'));
  window = FakeWindow();
  window.dirName = target.str();
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"QUELIN4"});
}

// The next disk's id in another form than a file is named in the box, and asked for again.
TEST_F(InstallTrust, ANextDiskWhoseIdIsNotAFileIsNamedAndAskedForAgain) {
  Put("DISK1.ID", IdText("quelin-1", 1));
  Put("A.TXT", "a");
  SecondFloppyThrough({[this] {
                         floppy.Swap();
                         ASSERT_EQ(::mkfifo((floppy.path() / "DISK2.ID").c_str(), 0644), 0);
                         Put("B.TXT", "b");
                       },
                       [this] {
                         fs::remove(floppy.path() / "DISK2.ID");
                         Put("DISK2.ID", IdText("quelin-1", 2));
                       }});
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(window.boxes,
            (std::vector<Box>{
                kAskForTwo,
                {Box::Information, floppy.str() + "/DISK2.ID is not a regular file: it is a FIFO"},
                kAskForTwo}));
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

TEST_F(InstallTrust, WithTheSetsListADamagedFileEndsTheRunAndTheEarlierOneStays) {
  const std::string program = "#!/bin/sh\necho lunar\n";
  std::string damaged = program;
  damaged[12] ^= 0x01;
  Put("QUELIN_", CompressedText(damaged, '4'));
  Put("A.TXT", "a");
  Put("SHA256.SUM", ListLine("a", "A.TXT") + ListLine(program, "QUELIN4"));
  WriteText(target.path() / "QUELIN4", "the earlier QUELIN4");
  EXPECT_EQ(Run(), std::string(kCopyFailedText) + " | " + floppy.str() + "/QUELIN_ is damaged");
  EXPECT_EQ(ReadText(target.path() / "QUELIN4"), "the earlier QUELIN4");

  // Whole again, and a file the list does not know.
  Put("QUELIN_", CompressedText(program, '4'));
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(ReadText(target.path() / "QUELIN4"), program);
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"A.TXT", "QUELIN4"}));
  Put("STRAY.TXT", "s");
  EXPECT_EQ(Run(), std::string(kCopyFailedText) + " | " + floppy.str() +
                       "/STRAY.TXT is not one of the files the set's checksum list names");

  Put("SHA256.SUM", "not a list\n");
  EXPECT_EQ(Run(), std::string(kCopyFailedText) + " | " + floppy.str() +
                       "/SHA256.SUM is damaged: SHA256.SUM: line 1 is not a checksum and a file "
                       "name");
}

TEST_F(InstallTrust, SuccessIsSaidOnlyWhenEveryProgramItemsFileIsThereAndRuns) {
  window.groupTitle = "Quelin";
  Put("QUELIN4", "#!/bin/sh\necho\n");
  Put("README.TXT", "text");
  state.ProgramItems = {{"QUELIN4", "Lunar calculator"}, {"README.TXT", "Read me"}};
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(window.status, kInstalledText);

  const std::string dir = target.str() + "/";
  state.ProgramItems.push_back({"MISSING", "Not there"});
  window = FakeWindow();
  window.dirName = target.str();
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(window.boxes,
            (std::vector<Box>{{Box::Information, std::string(kIconFailedText) + "\n" + dir +
                                                     "MISSING: No such file or "
                                                     "directory"}}));
  EXPECT_NE(window.status, kInstalledText);
  EXPECT_FALSE(window.finished);

  // A mask that takes the owner's execute bit leaves a program that cannot run.
  state.ProgramItems.pop_back();
  window = FakeWindow();
  window.dirName = target.str();
  const mode_t saved = ::umask(0177);
  fs::remove(target.path() / "QUELIN4");
  EXPECT_EQ(Run(), "");
  ::umask(saved);
  EXPECT_EQ(window.boxes,
            (std::vector<Box>{{Box::Information, std::string(kIconFailedText) + "\n" + dir +
                                                     "QUELIN4: a program without permission "
                                                     "to run"}}));
}

// A FAT driver that shows 8.3 names in capitals, or a user who renamed a file so: the
// set's own names are matched without regard to letter case, the files take the names the
// set gives them, and only bytes that differ are damage.
TEST_F(InstallTrust, CapitalNamesOfTheFloppyAreTheSetsOwnFiles) {
  const std::string calculator = "#!/bin/sh\necho lunar\n", cli = "#!/bin/sh\necho cli\n";
  const std::string icon = "PNG icon", service = "#!/bin/sh\nservice\n";
  window.groupTitle = "Quelin";
  state.SysDirFiles = {"ProgMan"};
  state.ProgramItems = {{"QUELIN4", "Lunar calculator", "quelin.png"}, {"quelin", "Command"}};
  const auto putSet = [&](const std::string& calculatorBytes) {
    floppy.Swap();
    Put("QUELIN_", CompressedText(calculatorBytes, '4'));
    Put("QUELI_", CompressedText(cli, 'n'));  // "QUELIn" as it expands: the list says "quelin"
    Put("QUELIN.PNG", icon);
    Put("PROGMAN", service);
    Put("DISK1.ID", IdText("quelin-7", 1));
    Put("sha256.sum", ListLine(calculator, "QUELIN4") + ListLine(cli, "quelin") +
                          ListLine(icon, "quelin.png") + ListLine(service, "ProgMan"));
  };
  putSet(calculator);
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(window.boxes, std::vector<Box>());
  EXPECT_EQ(window.status, kInstalledText);
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"QUELIN4", "quelin", "quelin.png"}));
  EXPECT_EQ(FileNames(system.path()), std::vector<std::string>{"ProgMan"});
  const std::string dir = target.str() + "/";
  EXPECT_EQ(conversation.commands,
            (std::vector<std::string>{"[CreateGroup(Quelin)]",
                                      "[AddItem(" + dir + "QUELIN4,Lunar calculator,quelin.png)]",
                                      "[AddItem(" + dir + "quelin,Command)]"}));

  std::string damaged = calculator;
  damaged[12] ^= 0x01;
  putSet(damaged);
  window = FakeWindow();
  window.dirName = target.str();
  EXPECT_EQ(Run(), std::string(kCopyFailedText) + " | " + floppy.str() + "/QUELIN_ is damaged");

  // Both cases in one folder: the exact name is the set's file, the other one is not.
  putSet(calculator);
  Put("quelin.png", icon);
  window = FakeWindow();
  window.dirName = target.str();
  EXPECT_EQ(Run(), std::string(kCopyFailedText) + " | " + floppy.str() +
                       "/QUELIN.PNG is not one of the files the set's checksum list names");

  // As a FAT mount shows the set started as ".../install": the installer in capitals is
  // the installer, and the volume label shown as an empty file is no file of the set.
  putSet(calculator);
  Put("INSTALL", "#!/bin/sh\ninstaller\n");
  Put("QUELIN", "");
  window = FakeWindow();
  window.dirName = target.str();
  EXPECT_EQ(Run(), std::string(kCopyFailedText) + " | " + floppy.str() +
                       "/QUELIN is not one of the files the set's checksum list names");
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"QUELIN4", "quelin", "quelin.png"}));

  // A set whose ids name the label: the label's empty file is passed over, and only it.
  struct Case {
    const char* what;
    std::string label;                                       // of DISK1.ID
    std::vector<std::pair<std::string, std::string>> extra;  // files beside the set's
    std::string error;                                       // "" for a run that succeeds
  };
  const std::string notListed = " is not one of the files the set's checksum list names";
  const Case cases[] = {
      {"the label shown as an empty file", "QUELIN", {{"QUELIN", ""}}, ""},
      {"the label named in other letters", "quelin", {{"QUELIN", ""}}, ""},
      {"no label shown", "QUELIN", {}, ""},
      {"another empty file", "QUELIN", {{"QUELIN", ""}, {"NOTES.TXT", ""}}, "/NOTES.TXT"},
      {"a file of the label's name with bytes", "NOTES", {{"NOTES", "x"}}, "/NOTES"},
      {"an empty file named like another label", "OTHER", {{"QUELIN", ""}}, "/QUELIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putSet(calculator);
    Put("INSTALL", "#!/bin/sh\ninstaller\n");
    Put("DISK1.ID", IdText("quelin-7", 1) + "label=" + c.label + "\n");
    for (const auto& [name, bytes] : c.extra) Put(name, bytes);
    fs::remove_all(target.path());
    window = FakeWindow();
    window.dirName = target.str();
    EXPECT_EQ(Run(), c.error.empty()
                         ? ""
                         : kCopyFailedText + (" | " + floppy.str()) + c.error + notListed);
    EXPECT_EQ(window.status == kInstalledText, c.error.empty());
    // A file the list does not name stops the floppy before any of its files is copied.
    const std::vector<std::string> installed = {"QUELIN4", "quelin", "quelin.png"};
    EXPECT_EQ(TargetNames(), c.error.empty() ? installed : std::vector<std::string>());
  }
}

// Without the set's list the files keep the names the floppy shows; an item still finds
// its file and icon as the floppy's own file system would.
TEST_F(InstallTrust, AnItemsFileAndIconAreFoundInAnyLetterCase) {
  window.groupTitle = "Quelin";
  state.ProgramItems = {{"quelin4", "Lunar calculator", "Quelin.Png"}};
  Put("QUELIN4", "#!/bin/sh\necho\n");
  Put("QUELIN.PNG", "icon");
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(window.status, kInstalledText);
  EXPECT_EQ(conversation.commands.back(),
            "[AddItem(" + target.str() + "/QUELIN4,Lunar calculator,QUELIN.PNG)]");
}

TEST_F(InstallTrust, FilesOfSomeoneElseAreReplacedOnlyWhenTheUserSaysYes) {
  for (const char* name : {"A", "B", "C", "D", "E"}) Put(name, "new");
  for (const char* name : {"A", "B", "C", "D"}) WriteText(target.path() / name, "mine");
  window.answers = {false};
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(window.boxes,
            (std::vector<Box>{{Box::YesNo, "The folder " + target.str() +
                                               "/ already holds files that this installation "
                                               "would replace: A, B, C and 1 more. Replace "
                                               "them?"}}));
  EXPECT_EQ(ReadText(target.path() / "A"), "mine");
  EXPECT_FALSE(fs::exists(target.path() / "E"));
  EXPECT_EQ(window.status, kCanceledText);
  EXPECT_FALSE(window.finished);  // another directory can be chosen
  EXPECT_TRUE(window.stayOnTop);

  window = FakeWindow();
  window.dirName = target.str();
  EXPECT_EQ(Run(), "");  // Yes
  EXPECT_EQ(ReadText(target.path() / "A"), "new");
  EXPECT_EQ(window.status, kInstalledText);

  // What an earlier installation of the set wrote is replaced without a word.
  window = FakeWindow();
  window.dirName = target.str();
  EXPECT_EQ(Run(), "");
  EXPECT_TRUE(window.boxes.empty());
}

TEST_F(InstallTrust, EachRunRecordsWhatItInstalled) {
  state.SysDirFiles = {"ProgMan"};
  window.groupTitle = "Quelin";
  state.ProgramItems = {{"QUELIN4", "Lunar calculator"}};
  state.WinItems = {{"xdg-open https://example.org", "Web"}};
  Put("QUELIN_", CompressedText("#!/bin/sh\n", '4'));
  Put("ProgMan", "#!/bin/sh\nservice\n");
  Put("DISK1.ID", IdText("quelin-7", 1));
  EXPECT_EQ(Run(), "");

  const std::string dir = target.str() + "/";
  const auto record = LoadRecord(RecordPath(state.RecordsDir, dir));
  ASSERT_TRUE(record && record->has_value());
  EXPECT_EQ((*record)->directory, dir);
  EXPECT_EQ((*record)->set, "quelin-7");
  EXPECT_EQ((*record)->groups, std::vector<std::string>{"Quelin"});
  EXPECT_EQ((*record)->items,
            (std::vector<RecordedItem>{{"Quelin", "Lunar calculator", "[CreateGroup(Quelin)]",
                                        "[AddItem(" + dir + "QUELIN4,Lunar calculator)]", 1},
                                       {"Quelin", "Web", "[CreateGroup(Quelin)]",
                                        "[AddItem(xdg-open https://example.org,Web)]", 1}}));
  EXPECT_EQ((*record)->files, (std::vector<RecordedFile>{
                                  {system.str() + "/ProgMan", DigestOf("#!/bin/sh\nservice\n")},
                                  {dir + "QUELIN4", DigestOf("#!/bin/sh\n")}}));
}

TEST(InstallRecord, ReadsBackWhatItWritesWhateverTheNames) {
  const std::string dir = "/home/me/My Apps\\new\nline/";
  InstallRecord record{dir, "quelin-1", {"Quelin \\ Lune", "Older"}};
  // Items kept by their title alone (of earlier runs) are written first, with their group.
  record.items = {{"Older", "Kept by title alone"},
                  {"Older", ""},
                  {"Quelin \\ Lune", "Lunar calculator", "[CreateGroup(Quelin \\ Lune,q.grp)]",
                   "[AddItem(\"/a,b/Q\",Lunar calculator)]", 7},
                  {"Quelin \\ Lune", "Read me", "[CreateGroup(Quelin \\ Lune)]",
                   "[AddItem(/a/R,Read me,,)]", 8}};
  record.RecordMadeFolder("/home/me/");
  record.RecordMadeFolder(dir);
  record.identity = FolderIdentity{2049, 1837206};
  record.RecordFolder("/home/me/.local/lib/", {2049, 12});
  record.RecordFolder("/home/me/.local/lib/", {2049, 13});  // the same folder, made anew
  record.RecordFile(dir + "QUELIN4", DigestOf("a"));
  record.RecordFile(dir + "QUELIN4", DigestOf("b"));  // replaces the entry
  record.RecordFile(dir + "two  blanks", DigestOf("c"));
  // About to be replaced: both contents are listed until the new one is in place.
  record.RecordPendingFile("/home/me/.local/lib/ProgMan", DigestOf("d"));
  record.RecordPendingFile("/home/me/.local/lib/ProgMan", DigestOf("e"));
  ASSERT_EQ(record.files.size(), 4u);
  const std::string text = FormatRecord(record);
  EXPECT_NE(
      text.find("file " + ToHex(DigestOf("b")) + "  /home/me/My Apps\\\\new\\nline/QUELIN4\n"),
      std::string::npos);
  EXPECT_NE(text.find("identity 2049:1837206\nset "), std::string::npos);
  EXPECT_NE(text.find("folder 2049:13 /home/me/.local/lib/\n"), std::string::npos);
  EXPECT_NE(text.find("\ngroup Older\nitem Kept by title alone\nitem \nmade /home/me/\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nmenu-item 8 [CreateGroup(Quelin \\\\ Lune)][AddItem(/a/R,Read me,,)]\n"),
            std::string::npos);
  const auto back = ParseRecord(text);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(*back, record);
  record.RecordFile("/home/me/.local/lib/ProgMan", DigestOf("e"));  // now in place
  EXPECT_EQ(record.files.size(), 3u);

  for (const char* bad :
       {"directory /x/\nfile 12  /x/a\n", "directory /x/\nname x\n", "directory /x/\nset a\\q\n",
        "group g\n", "directory /x/\nidentity 1\n", "directory /x/\nfolder 1:2\n",
        "directory /x/\nfolder a:2 /y/\n", "directory /x/\nitem of no group\n",
        "directory /x/\nmenu-item 1\n",
        "directory /x/\nmenu-item x [CreateGroup(g)][AddItem(a,b)]\n",
        "directory /x/\nmenu-item 1 [AddItem(a,b)]\n",
        "directory /x/\nmenu-item 1 [CreateGroup(g)][AddItem(a)]\n",
        "directory /x/\nmenu-item 1 [CreateGroup(g)][DeleteGroup(g)]\n",
        "directory /x/\nmenu-item 1 [CreateGroup(g)][AddItem(a,b)][AddItem(a,c)]\n",
        "directory /x/\nmenu-item 1 [CreateGroup(g)][AddItem(a,b\n"}) {
    EXPECT_FALSE(ParseRecord(bad)) << bad;
  }
}

// A record that names anything but files directly in its folders is refused
// whole, by the line that does.
TEST(InstallRecord, PathsOutsideItsFoldersMakeTheWholeRecordUnreadable) {
  const std::string digest = "file " + ToHex(DigestOf("x")) + "  ";
  const std::string head = "directory /home/me/q/\nfolder 1:2 /home/me/.local/lib/\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {head + digest + "/home/me/.bashrc\n", "line 3 of the record names /home/me/.bashrc"},
      {head + digest + "/abs/elsewhere\n", "line 3 of the record names /abs/elsewhere"},
      {head + digest + "../victim\n", "line 3 of the record names ../victim"},
      {head + digest + "/home/me/q/../victim\n", "line 3 of the record names /home/me/q/../victim"},
      {head + digest + "/home/me/q/dir/../victim\n",
       "line 3 of the record names /home/me/q/dir/../victim"},
      {head + digest + "/home/me/q/sub/file\n", "line 3 of the record names /home/me/q/sub/file"},
      {head + digest + "/home/me/q/..\n", "line 3 of the record names /home/me/q/.."},
      {head + digest + "/home/me/q/\n", "line 3 of the record names /home/me/q/"},
      {"directory /home/me/../q/\n", "line 1 of the record names /home/me/../q/"},
      {"directory /home//q/\n", "line 1 of the record names /home//q/"},
      {"directory q/\n", "line 1 of the record names q/"},
      {"directory /q/\nfolder 1:2 /tmp/./x/\n", "line 2 of the record names /tmp/./x/"},
      {"directory /q/\nfolder 1:2 /tmp/x\n", "line 2 of the record names /tmp/x"},
  };
  for (const auto& [text, says] : cases) {
    const auto parsed = ParseRecord(text);
    ASSERT_FALSE(parsed) << text;
    EXPECT_TRUE(parsed.error().message.starts_with(says + ", ")) << parsed.error().message;
  }
  EXPECT_TRUE(ParseRecord(head + digest + "/home/me/q/QUELIN4\n" + digest +
                          "/home/me/.local/lib/ProgMan\n" + digest + "/home/me/q/..x\n"));
}

}  // namespace
}  // namespace installer
