// Taking an installation back out by its record.
#include "Removal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "CommandText.h"
#include "Folder.h"
#include "InstallRecord.h"
#include "RunFixture.h"
#include "Utf8Text.h"

namespace installer {
namespace {

using namespace installer::testing;
using quelin::testing::ReadText;
using quelin::testing::WriteText;

namespace fs = std::filesystem;

// The menu as ProgMan keeps it, told by the commands it carried out: each item of a group
// (names without case) and title, and the command line it runs.
class MenuModel {
 public:
  // Carries out the commands from applied_ on, so a second call with the same, longer list takes
  // up just the new ones. CreateGroup adds no item but sets the group that the following item
  // commands act on.
  void Apply(const std::vector<std::string>& commands) {
    namespace protocol = progman::protocol;
    for (; applied_ < commands.size(); ++applied_) {
      const auto parsed = protocol::ParseCommandText(commands[applied_]);
      ASSERT_TRUE(parsed) << commands[applied_];
      for (const protocol::Command& command : *parsed) {
        // The first argument means different things: the group's name for the group commands, the
        // command line for AddItem and the title for DeleteItem.
        const std::string name = command.arguments.empty() ? "" : command.arguments[0];
        if (protocol::IsCommand(command, protocol::kCreateGroup)) {
          group_ = Folded(name);
        } else if (protocol::IsCommand(command, protocol::kAddItem)) {
          // An item with the same group and title is overwritten, which is how a later
          // installation takes over the item of an earlier one. A command without a title makes
          // at() throw.
          items[{group_, command.arguments.at(1)}] = name;
        } else if (protocol::IsCommand(command, protocol::kDeleteItem)) {
          // The command carries no group, so the result depends on the CreateGroup that came
          // before it.
          items.erase({group_, name});
        } else if (protocol::IsCommand(command, protocol::kDeleteGroup)) {
          // The name is folded as it was for the key, so deleting "Quelin" takes out the items
          // stored under "quelin".
          std::erase_if(items, [&](const auto& item) { return item.first.first == Folded(name); });
        }
      }
    }
  }
  // Starts anew on another conversation's commands.
  void Follow() { applied_ = 0; }
  // The items whose program is not there.
  std::vector<std::string> Broken() const {
    std::vector<std::string> broken;
    for (const auto& [item, program] : items) {
      // The whole command line is taken as a path. That holds for items that run a bare program
      // path, without quotes or arguments.
      if (!fs::exists(program)) broken.push_back(item.second + " runs " + program);
    }
    return broken;
  }
  // The key is the folded group and the title as written, for example {"quelin", "Lunar
  // calculator"}; the value is the command line.
  std::map<std::pair<std::string, std::string>, std::string> items;

 private:
  static std::string Folded(std::string text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
  }
  std::string group_;
  // Index of the first command not yet carried out. Follow sets it back to 0 and leaves the items
  // and the current group as they are.
  std::size_t applied_ = 0;
};

// Sets up a floppy whose run installs three files: QUELIN4 and README.TXT into the chosen
// directory and ProgMan into the System directory. The tests install with InstallInto or Run,
// alter files, folders or the record, and then compare what Remove reports with what is left on
// disk and with the commands sent to ProgMan.
class Removal : public InstallRunSteps {
 protected:
  Removal() {
    window.groupTitle = "Quelin";
    state.SysDirFiles = {"ProgMan"};
    state.ProgramItems = {{"QUELIN4", "Lunar calculator"}};
    Put("QUELIN4", "#!/bin/sh\necho\n");
    Put("README.TXT", "read me");
    Put("ProgMan", "#!/bin/sh\nservice\n");
    // A run copies this program into the records' folder, from where it can be started for the
    // removal later.
    state.InstallerProgram = (floppy.path() / "install").string();
    Put("install", "#!/bin/sh\ninstaller\n");
  }
  // Installs into `dir` and gives what the removal then reports.
  void InstallInto(const std::string& dir) {
    // A new window drops the texts and the status of an earlier run, so the group title has to be
    // set again.
    window = FakeWindow();
    window.groupTitle = "Quelin";
    window.dirName = dir;
    state.InstallerProgram = (floppy.path() / "install").string();  // a removal took the copy
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(Run(), "");
    ASSERT_EQ(window.status, kInstalledText);
  }
  quelin::Result<RemovalReport> Remove(const std::string& dir) {
    // Each removal gets a new conversation, so removing.commands holds the commands of the latest
    // removal alone. A test that prepares a refusal must call RemoveInstallation itself, since
    // this line would wipe it out.
    removing = FakeConversation();
    return RemoveInstallation(records.str(), dir, removing, RunsOtherFolders());
  }
  static std::vector<std::string> Titles(const InstallRecord& record) {
    std::vector<std::string> titles;
    for (const RecordedItem& item : record.items) titles.push_back(item.title);
    return titles;
  }
  // The conversation of the removal, kept apart from the one the runs install through, so that the
  // commands of the two do not mix.
  FakeConversation removing;
};

TEST_F(Removal, DeletesExactlyTheUnchangedRecordedFilesTheDirectoryAndTheGroup) {
  const std::string dir = target.str() + "/quelin";
  InstallInto(dir);
  EXPECT_TRUE(fs::exists(records.path() / "install"));  // to remove without a floppy
  // This file is in no record, so it must stay, and it keeps the directory from being removed.
  WriteText(fs::path(dir) / "NOTES.TXT", "the user's own");

  const auto removed = Remove(dir);
  ASSERT_TRUE(removed) << removed.error().message << " " << removed.error().detail;
  EXPECT_EQ(removing.commands, std::vector<std::string>{"[DeleteGroup(Quelin)]"});
  EXPECT_EQ(FileNames(dir), std::vector<std::string>{"NOTES.TXT"});
  EXPECT_FALSE(removed->directoryRemoved);
  EXPECT_FALSE(fs::exists(system.path() / "ProgMan"));
  // The last record gone, the installer's copy and the records' folder go too.
  EXPECT_FALSE(fs::exists(records.path()));
  // The three files are QUELIN4, README.TXT and ProgMan. The installer's copy goes too but is not
  // counted, and the report does not say that the directory is gone because NOTES.TXT holds it.
  EXPECT_EQ(FormatRemovalReport(*removed),
            "Removed the installation in " + dir + "/: 3 files and the menu group Quelin.\n");
}

TEST_F(Removal, KeepsChangedFilesAndWhatAnotherInstallationNeeds) {
  const std::string first = target.str() + "/one", second = target.str() + "/two";
  InstallInto(first);
  InstallInto(second);
  // The content no longer matches the digest in the record, which marks the file as the user's.
  WriteText(fs::path(first) / "README.TXT", "edited by the user");

  const auto removed = Remove(first);
  ASSERT_TRUE(removed) << removed.error().message;
  // Of the three recorded files just QUELIN4 goes: README.TXT was changed, and ProgMan is recorded
  // by the second installation as well.
  EXPECT_EQ(FileNames(first), std::vector<std::string>{"README.TXT"});
  EXPECT_EQ(ReadText(fs::path(first) / "README.TXT"), "edited by the user");
  EXPECT_TRUE(fs::exists(system.path() / "ProgMan"));  // the second installation's
  // The second installation's items now stand in the group of the same name.
  EXPECT_TRUE(removing.commands.empty());
  // The second run's item has the same title and had already replaced the first one's, so there is
  // nothing to take out or put back.
  EXPECT_EQ(FormatRemovalReport(*removed),
            "Removed the installation in " + first + "/: 1 file.\n" +
                "Kept, because they were changed since they were installed:\n  " + first +
                "/README.TXT\nKept, because another installation needs them:\n  " + system.str() +
                "/ProgMan\nKept the menu group Quelin: another installation's "
                "items are in it.\n");

  // With the first record gone nobody else needs ProgMan or the group, so what was kept before is
  // removed now.
  const auto last = Remove(second);
  ASSERT_TRUE(last);
  EXPECT_EQ(removing.commands, std::vector<std::string>{"[DeleteGroup(Quelin)]"});
  EXPECT_TRUE(last->directoryRemoved);
  EXPECT_FALSE(fs::exists(second));
  EXPECT_FALSE(fs::exists(system.path() / "ProgMan"));
  EXPECT_FALSE(fs::exists(records.path()));
}

// Two installations in one group, removed in either order: the one that remains always
// has working items, each removal says what it put back or took out, and the group goes
// with the last.
TEST_F(Removal, EveryInstallationThatRemainsKeepsWorkingItems) {
  const std::string earlier = target.str() + "/one", later = target.str() + "/two";
  for (const bool laterFirst : {true, false}) {
    SCOPED_TRACE(laterFirst ? "the later removed first" : "the earlier removed first");
    MenuModel menu;
    // The new menu model counts from 0, so the run's conversation has to start with an empty
    // command list too.
    conversation = FakeConversation();
    state.ProgramItems = {{"QUELIN4", "Lunar calculator"}, {"README.TXT", "Read me"}};
    InstallInto(earlier);
    state.ProgramItems = {{"QUELIN4", "Lunar calculator"}};  // replaces that item alone
    InstallInto(later);
    menu.Apply(conversation.commands);
    // The later run took over "Lunar calculator", while "Read me" still belongs to the earlier
    // installation.
    ASSERT_EQ(menu.items.size(), 2u);
    ASSERT_EQ(menu.items.at({"quelin", "Lunar calculator"}), later + "/QUELIN4");

    const std::string gone = laterFirst ? later : earlier;
    const std::string stays = laterFirst ? earlier : later;
    const auto removed = Remove(gone);
    ASSERT_TRUE(removed) << removed.error().detail;
    // The removal's commands are a new list. Without starting over, the count reached on the
    // install commands would skip the first of them.
    menu.Follow();
    menu.Apply(removing.commands);
    EXPECT_EQ(menu.Broken(), std::vector<std::string>());
    EXPECT_EQ(menu.items.at({"quelin", "Lunar calculator"}), stays + "/QUELIN4");
    // Just the earlier installation has a "Read me" item, so it stays exactly when the later one
    // is removed first.
    EXPECT_EQ(menu.items.contains({"quelin", "Read me"}), laterFirst);
    const std::string said = FormatRemovalReport(*removed);
    EXPECT_NE(said.find("Kept the menu group Quelin: another installation's items are in it.\n"),
              std::string::npos)
        << said;
    // Removing the later installation hands the shared title back to the earlier one. Removing the
    // earlier one leaves that title alone and takes out the item that nobody else has.
    EXPECT_NE(
        said.find(laterFirst ? "Put back the menu item Lunar calculator of " + earlier + "/.\n"
                             : "Took the menu item Read me out of the group Quelin.\n"),
        std::string::npos)
        << said;

    const auto last = Remove(stays);
    ASSERT_TRUE(last) << last.error().detail;
    EXPECT_EQ(removing.commands, std::vector<std::string>{"[DeleteGroup(Quelin)]"});
    EXPECT_FALSE(fs::exists(records.path()));
  }
}

// A run that stopped anywhere can be removed: ProgMan is asked about nothing it never heard
// of, and the removal says what was not there.
TEST_F(Removal, ARunWhoseGroupWasNeverMadeIsRemovedWithoutAskingForIt) {
  const std::string dir = target.str() + "/quelin";
  window.dirName = dir;
  // The title has 12 + 232 = 244 characters, and the CreateGroup command adds 15 around it, which
  // makes 259.
  const std::string longName = "Lunar Group " + std::string(232, 'x');
  window.groupTitle = longName;
  conversation.failHandOverAt = 0;  // as the link refuses a command longer than it carries
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kGroupFailedText});
  const auto removed = Remove(dir);
  ASSERT_TRUE(removed) << removed.error().detail;
  // The conversation is not even opened, because the group never came into being and there is
  // nothing to ask ProgMan for.
  EXPECT_EQ(removing.opens, 0);
  EXPECT_TRUE(removed->directoryRemoved);
  EXPECT_FALSE(fs::exists(system.path() / "ProgMan"));
  EXPECT_FALSE(fs::exists(records.path()));

  // A record an earlier installer wrote, which named such a group before it was sent.
  InstallInto(dir);
  const std::string recordPath = RecordPath(records.str(), dir + "/");
  std::string text = ReadText(recordPath);
  // The 13 characters replaced are "group " with 6, "Quelin" with 6 and the line end. The longer
  // name then stands on the same line of the record.
  text.replace(text.find("group Quelin\n"), 13, "group " + longName + "\n");
  // Erases the whole first menu-item line: from its start up to the next line end, plus 1 for the
  // line end itself. The record then names a group but no item.
  text.erase(text.find("menu-item "),
             text.find('\n', text.find("menu-item ")) - text.find("menu-item ") + 1);
  WriteText(recordPath, text);
  const auto older = Remove(dir);
  ASSERT_TRUE(older) << older.error().detail;
  // The length of the recorded name is enough to tell that the group cannot exist, so again no
  // conversation is opened.
  EXPECT_EQ(removing.opens, 0);
  EXPECT_NE(FormatRemovalReport(*older).find("The menu group Lunar Group xxx"), std::string::npos);
  EXPECT_NE(FormatRemovalReport(*older).find(" was never made (its name is too long for "
                                             "ProgMan): nothing of it was there.\n"),
            std::string::npos);
}

// The folders a run made for the installation go with it when nothing else is in them.
TEST_F(Removal, TheFoldersTheRunMadeGoWhenEmpty) {
  // Neither "opt" nor "quelin" exists yet, so the run has to make both.
  const std::string dir = target.str() + "/opt/quelin";
  InstallInto(dir);
  const auto record = LoadRecord(RecordPath(records.str(), dir + "/"));
  ASSERT_TRUE(record && record->has_value());
  // The outer folder is listed first. The removal has to go the other way, since "opt" is not
  // empty until "quelin" is gone.
  EXPECT_EQ((*record)->madeFolders,
            (std::vector<MadeFolder>{{target.str() + "/opt/"}, {dir + "/"}}));
  const auto removed = Remove(dir);
  ASSERT_TRUE(removed) << removed.error().detail;
  EXPECT_TRUE(FileNames(target.path()).empty());

  InstallInto(dir);
  // Although the run made "opt", this file makes it a folder in use, so it must outlive the
  // installation.
  WriteText(target.path() / "opt" / "mine", "the user's own");
  ASSERT_TRUE(Remove(dir));
  EXPECT_EQ(FileNames(target.path() / "opt"), std::vector<std::string>{"mine"});
}

// Another record keeps the group only while that installation is still there: a record of
// a directory and files that are all gone says nothing of the menu.
struct OtherInstallation {
  // Labels the case and becomes part of the test's name, so it must consist of letters, digits or
  // underscores.
  const char* what;
  bool directoryGone;
  // Covers the files in the directory and also ProgMan in the System directory.
  bool filesGone;
  // The expected outcome. One remaining trace, the directory or a recorded file, is enough to keep
  // the group.
  bool groupKept;
};

// GoogleTest finds this by argument lookup and prints the label in its messages; otherwise it
// would print the bytes of the struct.
void PrintTo(const OtherInstallation& other, std::ostream* out) {
  *out << other.what;
}

// Removal is already a test fixture, so just the parameter interface is added. TestWithParam would
// bring in a second testing::Test base.
class RemovalBesideAnother : public Removal,
                             public ::testing::WithParamInterface<OtherInstallation> {};

TEST_P(RemovalBesideAnother, KeepsTheGroupWhileTheOtherIsThere) {
  const OtherInstallation& other = GetParam();
  const std::string first = target.str() + "/one", gone = target.str() + "/gone";
  // The order matters: the later run replaces the item of the one in "gone", and that is the item
  // the removal has to put back.
  InstallInto(gone);
  InstallInto(first);
  if (other.filesGone) {
    for (const std::string& name : FileNames(gone)) fs::remove(fs::path(gone) / name);
    fs::remove(system.path() / "ProgMan");  // the other's too: it is not needed below
  }
  // In the case DirectoryGone this deletes the files inside as well, but ProgMan still stands in
  // the System directory. That one recorded file shows that the other installation is not wholly
  // gone.
  if (other.directoryGone) fs::remove_all(gone);

  const auto removed = Remove(first);
  ASSERT_TRUE(removed) << removed.error().message;
  // The other's item, replaced by the later installation's, is put back.
  const std::vector<std::string> putBack = {"[CreateGroup(Quelin)]", "[CreateGroup(Quelin)]",
                                            "[AddItem(" + gone + "/QUELIN4,Lunar calculator)]"};
  // In both cases that keep the group the other's QUELIN4 is deleted, yet its item is put back:
  // what counts is the installation, not the item's program.
  EXPECT_EQ(removing.commands,
            other.groupKept ? putBack : std::vector<std::string>{"[DeleteGroup(Quelin)]"});
  EXPECT_EQ(FormatRemovalReport(*removed).find("Kept the menu group") != std::string::npos,
            other.groupKept);
}

// The last argument names each test after its label, for example
// Other/RemovalBesideAnother.KeepsTheGroupWhileTheOtherIsThere/AllGone.
INSTANTIATE_TEST_SUITE_P(Other, RemovalBesideAnother,
                         ::testing::Values(OtherInstallation{"AllGone", true, true, false},
                                           OtherInstallation{"FilesGone", false, true, true},
                                           OtherInstallation{"DirectoryGone", true, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Removal, NothingIsDeletedWhenTheGroupCannotBeOrNothingIsRecorded) {
  const std::string dir = target.str() + "/quelin";
  InstallInto(dir);
  removing = FakeConversation();
  // Counted from 0, so the very first command, which deletes the group, is refused.
  removing.refuseAt = 0;
  removing.refusal = "a FIFO stands at the group's file";
  const auto refused = RemoveInstallation(records.str(), dir, removing, RunsOtherFolders());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "The installation cannot be removed");
  // The menu is dealt with before the files. That order is what lets a refusal by ProgMan leave
  // the whole installation in place.
  EXPECT_EQ(refused.error().detail,
            "a FIFO stands at the group's file: the menu group Quelin was not deleted, nothing "
            "was removed");
  removing = FakeConversation();
  removing.startable = false;
  EXPECT_EQ(RemoveInstallation(records.str(), dir, removing, RunsOtherFolders()).error().detail,
            "ProgMan could not be reached: the menu group Quelin was not deleted, nothing was "
            "removed");
  // Checked after both failed attempts: neither the refusal nor the unreachable ProgMan cost a
  // file.
  EXPECT_EQ(FileNames(dir), (std::vector<std::string>{"QUELIN4", "README.TXT"}));

  const auto unknown = Remove(target.str() + "/elsewhere");
  ASSERT_FALSE(unknown);
  // The directory was given without a slash at its end, but records are kept and named with one.
  EXPECT_EQ(unknown.error().message,
            "No installation is recorded for " + target.str() + "/elsewhere/");
  EXPECT_EQ(unknown.error().detail, "recorded installations: " + dir + "/");
}

// ProgMan made the group and the first item, then refused the second: nothing is rolled
// back, but the record holds the group (written before its command was sent) and the
// confirmed item, so the removal takes them out.
TEST_F(Removal, ARunThatFailedAtItsSecondItemIsRemovedWithItsGroup) {
  const std::string dir = target.str() + "/quelin";
  state.ProgramItems = {{"QUELIN4", "Lunar calculator"}, {"README.TXT", "Read me"}};
  window.dirName = dir;
  // Counted from 0: command 0 makes the group, 1 adds the first item and 2, the second item, is
  // refused.
  conversation.refuseAt = 2;
  conversation.refusal = "cannot write the entry";
  std::optional<InstallRecord> whenSent;
  // Reads the record from disk at the moment the group's command is being carried out, which is
  // the one way to see what had been written before it.
  conversation.whileExecuting = [&](const std::string& command) {
    if (command.starts_with("[CreateGroup(")) {
      // A record that cannot be loaded and one that is not there both end up as an empty optional,
      // so the one check after the run catches either.
      whenSent = LoadRecord(RecordPath(records.str(), dir + "/")).value_or(std::nullopt);
    }
  };
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{std::string(kIconFailedText) + "\ncannot write the entry"});
  ASSERT_TRUE(whenSent.has_value());
  EXPECT_EQ(whenSent->groups, std::vector<std::string>{"Quelin"});
  // While the group is being made the record already names both items, though neither has been
  // sent. After the refusal it is narrowed to the confirmed one, so a run cut off in between
  // leaves too much in the record rather than too little.
  EXPECT_EQ(Titles(*whenSent), (std::vector<std::string>{"Lunar calculator", "Read me"}));
  const auto record = LoadRecord(RecordPath(records.str(), dir + "/"));
  ASSERT_TRUE(record && record->has_value());
  EXPECT_EQ((*record)->groups, std::vector<std::string>{"Quelin"});
  EXPECT_EQ(Titles(**record), std::vector<std::string>{"Lunar calculator"});

  const auto removed = Remove(dir);
  ASSERT_TRUE(removed) << removed.error().detail;
  // No DeleteItem is needed, since the items go with their group.
  EXPECT_EQ(removing.commands, std::vector<std::string>{"[DeleteGroup(Quelin)]"});
  EXPECT_EQ(removed->menu.groupsDeleted, std::vector<std::string>{"Quelin"});
}

// The installation's folder moved away, and a link or another folder put at
// its path, holding byte-identical copies: they are not what was installed.
// A record written before directories had their identity recorded cannot tell
// another directory from its own, but a link in the folder's place it can.
TEST_F(Removal, NothingOutsideTheInstalledDirectoryIsRemovedThroughItsPath) {
  const std::string dir = target.str() + "/third";
  const std::string real = target.str() + "/third-real";
  const std::string victim = target.str() + "/victim";
  // Copies from the place the installation was moved to, so it can run only after the rename.
  // Names and bytes equal the installed ones, so the digests cannot tell the copies apart.
  const auto putVictim = [&](const fs::path& folder) {
    fs::create_directories(folder);
    for (const char* name : {"QUELIN4", "README.TXT"})
      fs::copy_file(real + "/" + name, folder / name);
  };
  // Each case holds a label, the step that puts something else at the path, and the reason the
  // refusal must give. The steps are run later, in the loop. The link case has to stay first,
  // because the last block uses it by its index.
  const std::vector<std::tuple<std::string, std::function<void()>, std::string>> cases = {
      {"a link",
       [&] {
         putVictim(victim);
         fs::create_directory_symlink(victim, dir);
       },
       dir + "/ is not a directory: it is a symbolic link, not the directory that was installed"},
      {"another directory", [&] { putVictim(dir); },
       dir + "/ is another directory than the one that was installed"},
  };
  const auto withoutIdentity = [&] {
    const std::string recordPath = RecordPath(records.str(), dir + "/");
    std::string text = ReadText(recordPath);
    const std::size_t line = text.find("\nidentity ");
    ASSERT_NE(line, std::string::npos);
    // Erases from the line end before "identity" up to, but not including, the one after it, so
    // "a\nidentity x\nb" becomes "a\nb" and no empty line is left.
    text.erase(line, text.find('\n', line + 1) - line);
    WriteText(recordPath, text);
  };
  for (const auto& [label, replace, says] : cases) {
    SCOPED_TRACE(label);
    InstallInto(dir);
    fs::rename(dir, real);
    replace();
    const auto refused = Remove(dir);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "The installation cannot be removed");
    EXPECT_EQ(refused.error().detail, says + "; nothing was removed");
    EXPECT_TRUE(removing.commands.empty());  // the group stays too
    // The empty last part adds a slash, so that a link at the path is followed and the files
    // behind it are listed.
    EXPECT_EQ(FileNames(fs::path(dir) / ""), (std::vector<std::string>{"QUELIN4", "README.TXT"}));
    EXPECT_TRUE(fs::exists(system.path() / "ProgMan"));
    EXPECT_TRUE(fs::exists(RecordPath(records.str(), dir + "/")));  // can be tried again
    // For a link this deletes the link and not what it leads to, so the victim folder is removed
    // on its own. In the other case there is no victim, which remove_all accepts.
    fs::remove_all(dir);
    fs::remove_all(victim);
    fs::rename(real, dir);
    // A rename keeps the device and inode of a folder, so the directory moved back is recognized
    // as the installed one and can be removed.
    ASSERT_TRUE(Remove(dir));
  }
  {
    SCOPED_TRACE("a link, in a record without the directory's identity");
    InstallInto(dir);
    withoutIdentity();
    fs::rename(dir, real);
    // Runs the link case's step again, this time against a record that holds no identity to
    // compare.
    std::get<1>(cases[0])();
    const auto refused = Remove(dir);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().detail, std::get<2>(cases[0]) + "; nothing was removed");
    EXPECT_EQ(FileNames(victim), (std::vector<std::string>{"QUELIN4", "README.TXT"}));
    EXPECT_TRUE(fs::exists(system.path() / "ProgMan"));
    fs::remove(dir);
    fs::rename(real, dir);
    ASSERT_TRUE(Remove(dir));
  }
}

// A link higher up the path is no concern: the directory itself is the one installed.
TEST_F(Removal, LinksAboveTheDirectoryAndALinkInstalledThroughAreFollowed) {
  const fs::path home = target.path() / "home-real";
  fs::create_directory(home);
  fs::create_directory_symlink(home, target.path() / "home");
  const std::string dir = target.str() + "/home/quelin";
  InstallInto(dir);
  // The path leads through the link "home", but its last part is a real directory, and that part
  // is the one that must not be a link.
  const auto removed = Remove(dir);
  ASSERT_TRUE(removed) << removed.error().detail;
  EXPECT_TRUE(removed->directoryRemoved);
  EXPECT_TRUE(FileNames(home).empty());

  // Typed as a link, the installation is the folder it leads to.
  fs::create_directory(home / "opt");
  fs::create_directory_symlink(home / "opt", target.path() / "opt");
  InstallInto(target.str() + "/opt");
  // The record is filed under the resolved folder, so none exists for the path that was typed, and
  // the removal below has to name the real one.
  EXPECT_FALSE(fs::exists(RecordPath(records.str(), target.str() + "/opt/")));
  const auto real = Remove((home / "opt").string());
  ASSERT_TRUE(real) << real.error().detail;
  EXPECT_EQ(real->removed.size(), 3u);
}

TEST_F(Removal, ARecordNamingPathsOutsideItsFoldersIsRefusedWholeAndNothingIsDeleted) {
  const std::string dir = target.str() + "/quelin";
  InstallInto(dir);
  const fs::path victim = target.path() / "victim";
  WriteText(victim, "the user's own");
  const std::string recordPath = RecordPath(records.str(), dir + "/");
  const std::string honest = ReadText(recordPath);
  // The digest is the true one of the victim's content. A check of the digest would let the file
  // be deleted, so the refusal has to come from the path.
  const std::string line = "file " + ToHex(DigestOf("the user's own")) + "  ";
  // The four forms are an absolute path elsewhere, one that begins with the directory but climbs
  // out of it, a relative one, and one that climbs out through a subfolder. Comparing the
  // beginning of the path alone would accept the second and the fourth.
  for (const std::string& outside :
       {victim.string(), dir + "/../victim", std::string("../victim"), dir + "/x/../../victim"}) {
    SCOPED_TRACE(outside);
    WriteText(recordPath, honest + line + outside + "\n");
    const auto refused = Remove(dir);
    ASSERT_FALSE(refused);
    const std::size_t lines = std::count(honest.begin(), honest.end(), '\n') + 1;
    EXPECT_EQ(refused.error().detail,
              recordPath + ": line " + std::to_string(lines) + " of the record names " + outside +
                  ", which is not a file directly in a folder it installed into; nothing was "
                  "removed");
    EXPECT_TRUE(removing.commands.empty());
    EXPECT_EQ(ReadText(victim), "the user's own");
    EXPECT_EQ(FileNames(dir), (std::vector<std::string>{"QUELIN4", "README.TXT"}));
  }

  // Filed under another directory's name: damaged, not another installation.
  const std::string other = target.str() + "/other";
  WriteText(recordPath, honest);
  // The copy is a whole and valid record, but its text names a directory other than the one its
  // file name stands for.
  fs::copy_file(recordPath, RecordPath(records.str(), other + "/"));
  const auto misfiled = Remove(other);
  ASSERT_FALSE(misfiled);
  EXPECT_EQ(misfiled.error().detail, RecordPath(records.str(), other + "/") +
                                         " is damaged: it names the directory " + dir + "/, not " +
                                         other + "/; nothing was removed");
  // Takes the misfiled copy away, so that the last removal finds the honest record alone.
  fs::remove(RecordPath(records.str(), other + "/"));
  ASSERT_TRUE(Remove(dir));
}

// A record is input from outside: one that reaches past the installation's folders is
// refused whole, by the line that does, and nothing is deleted.
TEST_F(Removal, AForgedRecordIsRefusedWholeAndNothingIsDeleted) {
  const std::string dir = target.str() + "/quelin";
  const fs::path home = target.path() / "home";
  fs::create_directories(home);
  const fs::path precious = home / "precious.txt";
  WriteText(precious, "the user's own");
  const std::string recordPath = RecordPath(records.str(), dir + "/");
  // Gives the device and inode as "device:inode", the form used in a folder line, so that a forged
  // line carries the identity the folder really has.
  const auto identityOf = [](const fs::path& folder) {
    const auto opened = quelin::OpenFolder(folder.string());
    const FolderIdentity id = IdentityOf(opened->get()).value();
    return std::to_string(id.device) + ":" + std::to_string(id.inode);
  };
  // Names a file that exists, with its true digest, so neither a missing file nor a changed one
  // can be what stops the removal.
  const std::string fileLine =
      "file " + ToHex(DigestOf("the user's own")) + "  " + precious.string();
  struct Forgery {
    const char* what;
    // Gets the honest record's text and returns the forged one. Each case starts from the honest
    // text, so forgeries do not pile up.
    std::function<std::string(const std::string&)> edit;
    std::string says;  // the end of the refusal's text
  };
  // Gives the number of the first line added after the text. The first case adds two lines, and
  // the refusal must name the earlier one, its folder line.
  const auto lines = [](const std::string& text) {
    return std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
  };
  const std::vector<Forgery> forgeries = {
      {"a folder line outside, with its true identity",
       [&](const std::string& honest) {
         return honest + "folder " + identityOf(home) + " " + home.string() + "/\n" + fileLine +
                "\n";
       },
       " of the record names the folder " + home.string() +
           "/, which is neither the installation's directory, a folder beneath it, nor the "
           "Windows or System directory; nothing was removed"},
      {"a folder made outside",
       [&](const std::string& honest) { return honest + "made " + home.string() + "/\n"; },
       " of the record names the folder " + home.string() +
           "/, which neither holds nor lies in the installation's directory, nor the Windows or "
           "System directory; nothing was removed"},
      {"the directory elsewhere",
       [&](const std::string& honest) {
         // Every line moved there, so that the record is whole but for its place.
         std::string text = honest;
         // Searches on from the place just replaced. The loop ends because the new text does not
         // contain the old directory.
         for (std::size_t at = text.find(dir + "/"); at != std::string::npos;
              at = text.find(dir + "/", at)) {
           // The length plus 1 takes in the slash, so ".../quelin/" turns into ".../home/" with a
           // single slash.
           text.replace(at, dir.size() + 1, home.string() + "/");
         }
         return text + fileLine + "\n";
       },
       " is damaged: it names the directory " + home.string() + "/, not " + dir +
           "/; nothing was removed"},
      {"a folder ending in //",
       [&](const std::string& honest) {
         return honest + "folder " + identityOf(home) + " " + home.string() + "//\n";
       },
       " of the record names " + home.string() +
           "//, which is not a plain absolute folder; nothing was removed"},
      {"a NUL in a file's name",
       [&](const std::string& honest) {
         // The NUL is added as a string of length 1, since a literal would end at it. Read as a C
         // string the path would stop after "a" and look like a plain file in the directory.
         return honest + "file " + ToHex(DigestOf("x")) + "  " + dir + "/a" + std::string(1, '\0') +
                "b\n";
       },
       " of the record names " + dir + "/a" + std::string(1, '\0') +
           "b, which is not a file directly in a folder it installed into; nothing was removed"},
  };
  InstallInto(dir);
  const std::string honest = ReadText(recordPath);
  for (const Forgery& forgery : forgeries) {
    SCOPED_TRACE(forgery.what);
    const std::string forged = forgery.edit(honest);
    WriteText(recordPath, forged);
    const auto refused = Remove(dir);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().detail.ends_with(forgery.says)) << refused.error().detail;
    // A refusal that calls the record damaged speaks of the whole record and has no line number to
    // compare.
    if (forgery.says.starts_with(" of the record")) {
      EXPECT_TRUE(refused.error().detail.starts_with(recordPath + ": line " + lines(honest)))
          << refused.error().detail;
    }
    EXPECT_TRUE(removing.commands.empty());
    EXPECT_EQ(ReadText(precious), "the user's own");
    EXPECT_EQ(FileNames(dir), (std::vector<std::string>{"QUELIN4", "README.TXT"}));
    EXPECT_TRUE(fs::exists(system.path() / "ProgMan"));
  }
  // With the honest text back the removal succeeds, which shows that the refusals left the
  // installation whole.
  WriteText(recordPath, honest);
  ASSERT_TRUE(Remove(dir));
}

// What stands where a record or the System directory belongs is said as what it is.
TEST_F(Removal, WhatStandsInTheWayIsSaidAsWhatItIs) {
  const std::string dir = target.str() + "/quelin";
  const std::string recordPath = RecordPath(records.str(), dir + "/");
  // No run has taken place in this test, so the records' folder has to be made before the FIFO can
  // stand in it.
  fs::create_directories(records.path());
  // Opening a FIFO for reading in the ordinary way waits for a writer, so code that did not look
  // at the kind first would hang here.
  ASSERT_EQ(::mkfifo(recordPath.c_str(), 0600), 0);
  const auto fifo = Remove(dir);
  ASSERT_FALSE(fifo);
  EXPECT_EQ(fifo.error().detail,
            recordPath + " is not a regular file: it is a FIFO; nothing was removed");
  fs::remove(recordPath);

  fs::remove_all(system.path());
  ASSERT_EQ(::mkfifo(system.path().c_str(), 0600), 0);
  window.groupTitle = "Quelin";
  window.dirName = dir;
  // The run stops at the System directory and returns the failure as its text, where a run that
  // gets past this step returns an empty one.
  EXPECT_EQ(Run(), "Create Directory has failed !! | " + system.str() +
                       "/ is not a directory: it is a FIFO");
  fs::remove(system.path());
  fs::create_directory(system.path());
}

// The System directory made anew since: ProgMan there is not known to be ours.
TEST_F(Removal, FilesOfAReplacedSystemDirectoryAreKeptAndNamed) {
  const std::string dir = target.str() + "/quelin";
  InstallInto(dir);
  const std::string progman = (system.path() / "ProgMan").string();
  // The same bytes are written into the new directory, so the digest matches the record and just
  // the directory's identity tells that this is not the installed file.
  const std::string bytes = ReadText(progman);
  // Made while the old one is still there, so that it cannot take the old one's inode.
  fs::rename(system.path(), system.str() + "-old");
  fs::create_directory(system.path());
  fs::remove_all(system.str() + "-old");
  WriteText(progman, bytes);
  const auto removed = Remove(dir);
  ASSERT_TRUE(removed) << removed.error().detail;
  EXPECT_EQ(removed->moved, std::vector<std::string>{progman});
  EXPECT_TRUE(fs::exists(progman));
  // The two files are QUELIN4 and README.TXT. ProgMan is named as kept instead, and since nothing
  // else is in the installation's own directory, that directory goes.
  EXPECT_EQ(FormatRemovalReport(*removed),
            "Removed the installation in " + dir +
                "/: 2 files and the menu group Quelin; the directory is gone.\n"
                "Kept, because another folder stands where they were installed:\n  " +
                progman + "\n");
}

}  // namespace
}  // namespace installer
