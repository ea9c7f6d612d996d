#include "MenuWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CommandLine.h"
#include "CommandSession.h"
#include "DesktopEntryFormat.h"
#include "EntryFiles.h"
#include "QStringPrinting.h"

namespace progman {
namespace {

ItemRequest Item(const QString& commandLine, const QString& title, const QString& iconFile = {},
                 const QString& iconNumber = {}) {
  return {commandLine, title, iconFile, iconNumber};
}

// A home with a few programs and documents, and XDG folders inside it.
class MenuFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    home_ = temp_.path();
    // The files are chosen to collide: "bin/a" is a prefix of "bin/a b", so resolving must prefer
    // the longer match, and quelin.png lies beside QUELIN4 so that a bare icon name can be found
    // there.
    MakeFile("My Programs/QUELIN4", kElf, true);
    MakeFile("My Programs/quelin.png", "", false);
    MakeFile("bin/a", kScript, true);
    MakeFile("bin/a b", kScript, true);
    MakeFile("docs/read me.txt", kText, false);
  }
  // Makes the missing parent folders first. The permissions are set outright after closing, so a
  // file made with executable false has no execute bit whatever the umask. A failed ASSERT in here
  // leaves this helper, not the test that called it.
  void MakeFile(const QString& relative, const QByteArray& contents, bool executable) {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) permissions |= QFile::ExeOwner;
    file.setPermissions(permissions);
  }
  // The literal is split after \x7f because E is a hexadecimal digit: written together, the escape
  // would run on into the letters.
  static constexpr char kElf[] =
      "\x7f"
      "ELF\x02\x01\x01";
  static constexpr char kScript[] = "#!/bin/sh\n";
  static constexpr char kText[] = "the moon\n";
  QString Path(const QString& relative) const { return QDir(home_).filePath(relative); }
  // Each call gives a new writer on the same three folders. Data and config lie inside the
  // temporary home, so they disappear with it.
  MenuWriter Writer() const { return MenuWriter({Path("data"), Path("config"), home_}); }
  // Sorted by name so that results can be compared with a literal list. Links to files are listed
  // as well, and a folder that does not exist yet gives an empty list.
  QStringList ItemFiles() const {
    return QDir(Path("data/applications")).entryList(QDir::Files, QDir::Name);
  }
  // A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
  // in the test.
  QString Read(const QString& relative) const {
    QFile file(Path(relative));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // Owns the folder and removes it with everything in it when the fixture is destroyed.
  QTemporaryDir temp_;
  QString home_;
};

TEST_F(MenuFixture, CommandLineIsTheLongestExistingPrefixAndItsArguments) {
  struct Case {
    QString commandLine;
    QString program;
    QStringList arguments;
    bool found;
    bool document;
  };
  // With both "bin/a" and "bin/a b" on disk, "bin/a b c" is cut back one word to "bin/a b" with
  // the argument c, while "bin/a c" falls back to "bin/a". When no prefix exists the first word is
  // the program and found is false, as for notepad. Runs of blanks between arguments count as one,
  // a folder counts as a document, and a blank line gives an empty program.
  const std::vector<Case> cases = {
      {"~/My Programs/QUELIN4", Path("My Programs/QUELIN4"), {}, true, false},
      {Path("My Programs/QUELIN4") + " -x  y",
       Path("My Programs/QUELIN4"),
       {"-x", "y"},
       true,
       false},
      {Path("bin/a b c"), Path("bin/a b"), {"c"}, true, false},
      {Path("bin/a c"), Path("bin/a"), {"c"}, true, false},
      {"bin/a", Path("bin/a"), {}, true, false},  // relative: from home
      {"~/docs/read me.txt", Path("docs/read me.txt"), {}, true, true},
      {"~/docs", Path("docs"), {}, true, true},
      {"/nowhere/prog x", "/nowhere/prog", {"x"}, false, false},
      {"notepad  readme.txt", "notepad", {"readme.txt"}, false, false},
      {"   ", "", {}, false, false},
  };
  for (const Case& c : cases) {
    const ResolvedCommandLine resolved = ResolveCommandLine(c.commandLine, home_);
    EXPECT_EQ(resolved.program, c.program) << c.commandLine.toStdString();
    EXPECT_EQ(resolved.arguments, c.arguments) << c.commandLine.toStdString();
    EXPECT_EQ(resolved.found, c.found) << c.commandLine.toStdString();
    EXPECT_EQ(resolved.document, c.document) << c.commandLine.toStdString();
  }
}

// A program is told by what the file holds, whatever a medium made of its mode bits.
TEST_F(MenuFixture, AProgramIsToldByItsContentNotItsModeBits) {
  const struct {
    const char* name;
    QByteArray contents;
    bool executable;
    bool document;
  } cases[] = {
      {"README.TXT", kText, true, true},
      {"QUELIN4", kElf, false, false},
      {"setup.sh", kScript, false, false},
      {"EMPTY", "", true, true},
      {"HASH", "#", true, true},
      {"ELFISH",
       "\x7f"
       "EL",
       true, true},
  };
  // In each row the execute bit says the opposite of the right answer, so a check of mode bits
  // would fail them all. HASH and ELFISH stop one byte short of "#!" and of the four-byte ELF
  // mark, which shows that a partial match is not enough, and EMPTY has nothing to match.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFile(QStringLiteral("floppy/%1").arg(c.name), c.contents, c.executable);
    EXPECT_EQ(ResolveCommandLine(QStringLiteral("~/floppy/%1").arg(c.name), home_).document,
              c.document);
  }
  // A link runs what it leads to when that is a program; its own path stays in the line.
  ASSERT_TRUE(QFile::link(Path("My Programs/QUELIN4"), Path("bin/quelin")));
  // The link's target begins with the ELF mark, so it is a program, but the path returned is the
  // link's own and not the target's.
  const ResolvedCommandLine linked = ResolveCommandLine(QStringLiteral("~/bin/quelin"), home_);
  EXPECT_EQ(linked.program, Path("bin/quelin"));
  EXPECT_FALSE(linked.document);
  // Nothing that is not a regular file is read, nor waited on.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("bin/fifo")).constData(), 0755), 0);
  // Opening a FIFO to read waits for a writer, and there is none here: code that tried to look at
  // the content would hang the test instead of failing it.
  EXPECT_TRUE(ResolveCommandLine(QStringLiteral("~/bin/fifo"), home_).document);

  const ProgramGroup group = Writer().GroupNamed(QStringLiteral("Quelin")).value();
  const QString readMe =
      Writer()
          .MakeItemEntry(group, Item(QStringLiteral("~/floppy/README.TXT"), "Read me"))
          .value()
          .contents;
  // The newline in front ties the match to the start of a line, and the one behind rules out
  // further arguments.
  EXPECT_TRUE(readMe.contains(QStringLiteral("\nExec=xdg-open %1/floppy/README.TXT\n").arg(home_)))
      << readMe.toStdString();
  const QString program =
      Writer()
          .MakeItemEntry(group, Item(QStringLiteral("~/floppy/QUELIN4"), "Quelin 4"))
          .value()
          .contents;
  EXPECT_TRUE(program.contains(QStringLiteral("\nExec=%1/floppy/QUELIN4\n").arg(home_)))
      << program.toStdString();
}

TEST_F(MenuFixture, ProgramItemEntry) {
  const ProgramGroup group = Writer().GroupNamed(QStringLiteral("Quelin")).value();
  const ItemEntry entry =
      Writer()
          .MakeItemEntry(group,
                         {QStringLiteral("~/My Programs/QUELIN4 -x"), QStringLiteral("Quelin 4"),
                          QStringLiteral("quelin.png"), QStringLiteral("3")})
          .value();
  EXPECT_EQ(entry.fileName, QStringLiteral("progman-quelin-quelin-4.desktop"));
  // The whole text is compared, so key order and any extra line matter. The blank in "My Programs"
  // puts the program in quotes in Exec, but Path and Icon are plain string values and stay bare.
  // Path is the program's folder, and the bare quelin.png has become the full path of the file
  // beside the program.
  EXPECT_EQ(entry.contents, QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=Quelin 4\n"
                                           "Exec=\"%1/My Programs/QUELIN4\" -x\n"
                                           "Path=%1/My Programs\n"
                                           "Icon=%1/My Programs/quelin.png\n"
                                           "Terminal=false\n"
                                           "Categories=X-ProgMan-quelin;\n"
                                           "X-ProgMan-IconNumber=3\n")
                                .arg(home_));
}

TEST_F(MenuFixture, ItemVariants) {
  const ProgramGroup group = Writer().GroupNamed(QStringLiteral("Quelin")).value();
  const MenuWriter writer = Writer();
  // A document opens with the desktop's default application.
  const QString document =
      writer
          .MakeItemEntry(group, Item(QStringLiteral("~/docs/read me.txt"), QStringLiteral("Read")))
          .value()
          .contents;
  EXPECT_TRUE(
      document.contains(QStringLiteral("\nExec=xdg-open \"%1/docs/read me.txt\"\n").arg(home_)));
  // A document's entry names no working folder, unlike the program entry above.
  EXPECT_FALSE(document.contains(QStringLiteral("\nPath=")));
  // An icon number alone comes in the icon file's place.
  const QString numberOnly =
      writer.MakeItemEntry(group, Item(QStringLiteral("~/bin/a"), QStringLiteral("A"), "2"))
          .value()
          .contents;
  EXPECT_FALSE(numberOnly.contains(QStringLiteral("\nIcon=")));
  EXPECT_TRUE(numberOnly.contains(QStringLiteral("\nX-ProgMan-IconNumber=2\n")));
  // Without a title the item is named after its program.
  const ItemEntry untitled =
      writer.MakeItemEntry(group, Item(QStringLiteral("~/bin/a b"), "")).value();
  // The program's file name "a b" serves twice: unchanged as Name, and as "a-b" in the file name.
  EXPECT_EQ(untitled.fileName, QStringLiteral("progman-quelin-a-b.desktop"));
  EXPECT_TRUE(untitled.contents.contains(QStringLiteral("\nName=a b\n")));
  // Beside a program for PATH a bare icon is an icon theme name (no extension), and a
  // relative path is taken from home: the entry never holds a relative icon file.
  const struct {
    QString iconFile;
    QString icon;
  } onPathIcons[] = {
      {"notes.png", "notes"},
      {"notes.SVG", "notes"},
      {"notes", "notes"},
      {"notes.ico", "notes.ico"},
      {"icons/notes.png", Path("icons/notes.png")},
  };
  // The extension is dropped from png and svg names, in capitals too, but stays on notes.ico. A
  // slash makes the value a path: icons/notes.png becomes a full path under home although no such
  // file exists in the fixture.
  for (const auto& c : onPathIcons) {
    const QString onPath =
        writer.MakeItemEntry(group, Item(QStringLiteral("notepad x.txt"), "Notes", c.iconFile))
            .value()
            .contents;
    EXPECT_TRUE(onPath.contains(QStringLiteral("\nExec=notepad x.txt\n")));
    EXPECT_TRUE(onPath.contains(QStringLiteral("\nIcon=%1\n").arg(c.icon))) << onPath.toStdString();
  }
}

TEST_F(MenuFixture, GroupFiles) {
  const MenuWriter writer = Writer();
  const ProgramGroup group = Writer().GroupNamed(QStringLiteral("Moon & Stars")).value();
  // One call writes two files that must agree: the directory file holds the name to show, and the
  // menu file points to it by file name and collects items by category. File names and category
  // share the folded form moon-stars, while Name keeps "Moon & Stars" as given.
  ASSERT_TRUE(writer.WriteGroup(group, QStringLiteral("moon.grp")).ok());
  EXPECT_EQ(Read("data/desktop-directories/progman-moon-stars.directory"),
            QStringLiteral("[Desktop Entry]\nType=Directory\nName=Moon & Stars\n"
                           "X-ProgMan-GroupFile=moon.grp\n"));
  const QString menu = Read("config/menus/applications-merged/progman-moon-stars.menu");
  EXPECT_TRUE(menu.contains(QStringLiteral("<Name>Applications</Name>")));
  EXPECT_TRUE(menu.contains(QStringLiteral("<Directory>progman-moon-stars.directory</Directory>")));
  EXPECT_TRUE(menu.contains(QStringLiteral("<Category>X-ProgMan-moon-stars</Category>")));
}

TEST_F(MenuFixture, SessionAddsToTheLastGroupAndReplacesByTitle) {
  const MenuWriter writer = Writer();
  CommandSession session(writer);
  // A new session has no current group, so an item has nowhere to go until CreateGroup has run.
  EXPECT_EQ(session.Execute("[AddItem(~/bin/a,A)]"),
            "ERROR AddItem: no group has been created or opened");
  EXPECT_EQ(session.Execute("[CreateGroup(Quelin)][AddItem(~/bin/a,A)][AddItem(~/bin/a,B)]"), "OK");
  EXPECT_EQ(session.Execute("[CreateGroup(Other)][AddItem(~/bin/a,A)]"), "OK");
  // Opening the first group again (group names are not case-sensitive) keeps its items; the
  // same exact title replaces its item.
  EXPECT_EQ(session.Execute("[CreateGroup(QUELIN)]"), "OK");
  // The current group outlasts a call to Execute: this item goes to Quelin, opened by the call
  // before, and not to Other. It takes over the file of Quelin's A, so three files remain, and the
  // A in Other keeps its own.
  EXPECT_EQ(session.Execute("[AddItem(\"~/bin/a b\",A)]"), "OK");
  EXPECT_EQ(ItemFiles(), (QStringList{"progman-other-a.desktop", "progman-quelin-a.desktop",
                                      "progman-quelin-b.desktop"}));
  EXPECT_TRUE(Read("data/applications/progman-quelin-a.desktop")
                  .contains(QStringLiteral("Exec=\"%1/bin/a b\"\n").arg(home_)));
}

TEST_F(MenuFixture, SessionReportsFailuresAndStopsAtTheFirst) {
  const MenuWriter writer = Writer();
  CommandSession session(writer);
  struct Case {
    std::string text;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"[CreateGroup()]", "ERROR CreateGroup: the group name is empty"},
      {"[CreateGroup(a,b,c)]", "ERROR CreateGroup: takes a group name and an optional group file"},
      {"[ShowGroup(Quelin,1)]", "ERROR ShowGroup: unknown command"},
      {"[DeleteGroup()]", "ERROR DeleteGroup: the group name is empty"},
      {"[DeleteGroup(a,b)]", "ERROR DeleteGroup: takes a group name"},
      {"[CreateGroup(Q)][AddItem( )][AddItem(~/bin/a,Never)]",
       "ERROR AddItem: the command line is empty"},
      {"[AddItem(a,b,c,d,e)]",
       "ERROR AddItem: takes a command line, a title, an icon file and an icon number"},
      {"[CreateGroup(Q", "ERROR expected ',' or ')' at end of text"},
  };
  // The cases share one session and run in order. Group Q, made in the sixth, is still current in
  // the seventh, so that one cannot fail for want of a group. The last case fails in parsing,
  // before any command runs, so its answer names no command.
  for (const Case& c : cases) {
    EXPECT_EQ(session.Execute(c.text), c.answer) << c.text;
  }
  // The item titled Never stands after a failing command in the same text; a file here would mean
  // that the session had gone on.
  EXPECT_TRUE(ItemFiles().isEmpty());
}

// Other groups' entries in every place a group may take: the group is refused, and none of
// their files is touched.
TEST_F(MenuFixture, AGroupWithoutAFreeNameIsRefused) {
  const QString folded = QStringLiteral("quelin");
  QStringList names{folded};
  // A group may take four names: the plain one, then the same with 8, 16 or 40 digits of a hash of
  // the lower-case name. All of them are filled below, so no place is left to fall back on.
  for (const qsizetype digits : {8, 16, 40}) names.append(folded + u'-' + HashOf(folded, digits));
  for (const QString& name : names) {
    const QString path = QStringLiteral("data/desktop-directories/progman-%1.directory").arg(name);
    MakeFile(path, "", false);
    QFile file(Path(path));
    // Opening again to write replaces the empty file. The file object closes at the end of each
    // pass, so the text is on disk before the writer looks at it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Directory\nName=Someone else\n");
  }
  const MenuWriter writer = Writer();
  CommandSession session(writer);
  // The name stored in each file is not Quelin, which makes the place someone else's. The AddItem
  // after the failed CreateGroup is not carried out either.
  EXPECT_EQ(session.Execute("[CreateGroup(Quelin)][AddItem(~/bin/a,A)]"),
            "ERROR CreateGroup: no free file name for the group");
  for (const QString& name : names) {
    EXPECT_TRUE(Read(QStringLiteral("data/desktop-directories/progman-%1.directory").arg(name))
                    .contains(QStringLiteral("Name=Someone else")));
  }
  EXPECT_TRUE(ItemFiles().isEmpty());
}

// Whatever stands at a name and is not a regular file of ours makes the name taken: a link
// is not followed (not even to an entry of ours), a folder or a too large file is left.
TEST_F(MenuFixture, WhatIsNotARegularFileMakesANameTaken) {
  const QString group = QStringLiteral("data/desktop-directories/progman-quelin.directory");
  const QString menu = QStringLiteral("config/menus/applications-merged/progman-quelin.menu");
  const QString item = QStringLiteral("data/applications/progman-quelin-quelin-4.desktop");
  const QString groupHash = HashOf(QStringLiteral("quelin"), 8);
  // The item's hash covers the folded group name, a newline and the exact title. The newline keeps
  // the two parts distinct, so moving a word from the group to the title changes the hash.
  const QString itemHash = HashOf(QStringLiteral("quelin\nQuelin 4"), 8);
  // These texts would count as ours in a regular file at the same name, so a refusal in the cases
  // below comes from what kind of thing stands there and not from what it says.
  const QByteArray ourItem =
      "[Desktop Entry]\nType=Application\nName=Quelin 4\nCategories=X-ProgMan-quelin;\n";
  const QByteArray ourGroup = "[Desktop Entry]\nType=Directory\nName=Quelin\n";
  enum class Put { kLinkToOurs, kFolder, kLargeFile };
  const struct {
    const char* name;
    QString place;
    Put put;
    QByteArray ours;       // what a file of ours there would hold
    QString writtenGroup;  // where the group then goes
    QString writtenItem;   // and the item
  } cases[] = {
      {"a link at the item", item, Put::kLinkToOurs, ourItem, group,
       QStringLiteral("data/applications/progman-quelin-quelin-4-%1.desktop").arg(itemHash)},
      {"a folder at the item", item, Put::kFolder, ourItem, group,
       QStringLiteral("data/applications/progman-quelin-quelin-4-%1.desktop").arg(itemHash)},
      {"a large file at the item", item, Put::kLargeFile, ourItem, group,
       QStringLiteral("data/applications/progman-quelin-quelin-4-%1.desktop").arg(itemHash)},
      {"a link at the group", group, Put::kLinkToOurs, ourGroup,
       QStringLiteral("data/desktop-directories/progman-quelin-%1.directory").arg(groupHash),
       QStringLiteral("data/applications/progman-quelin-%1-quelin-4.desktop").arg(groupHash)},
      {"a link at the merge menu", menu, Put::kLinkToOurs, "<Menu/>\n",
       QStringLiteral("data/desktop-directories/progman-quelin-%1.directory").arg(groupHash),
       QStringLiteral("data/applications/progman-quelin-%1-quelin-4.desktop").arg(groupHash)},
      {"a folder at the merge menu", menu, Put::kFolder, "",
       QStringLiteral("data/desktop-directories/progman-quelin-%1.directory").arg(groupHash),
       QStringLiteral("data/applications/progman-quelin-%1-quelin-4.desktop").arg(groupHash)},
  };
  // A taken item name moves the item alone, to a name with its hash at the end. A taken directory
  // or menu file moves the whole group, since both files share one name: a link at the menu alone
  // also sends the directory file to progman-quelin-<hash>, and the item follows with that hash in
  // the middle of its name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the last case left, or its files would take names in this one. The programs
    // under "My Programs" stay, as the command below needs them.
    for (const char* dir : {"data", "config", "elsewhere"}) QDir(Path(dir)).removeRecursively();
    QDir().mkpath(QFileInfo(Path(c.place)).absolutePath());
    const QString target = Path("elsewhere/target");
    if (c.put == Put::kFolder) {
      ASSERT_TRUE(QDir().mkpath(Path(c.place)));
    } else if (c.put == Put::kLinkToOurs) {
      MakeFile("elsewhere/target", "", false);
      QFile file(target);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.ours);
      // Closed by hand so that the text has reached the disk before the session runs, as this
      // object lives on to the end of the branch.
      file.close();
      ASSERT_TRUE(QFile::link(target, Path(c.place)));
    } else {
      QFile file(Path(c.place));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // The text starts as a valid entry of ours and is followed by 71680 bytes of padding, so
      // size is what sets it apart.
      file.write(c.ours + QByteArray(70 * 1024, '#'));
    }
    const MenuWriter writer = Writer();
    CommandSession session(writer);
    EXPECT_EQ(session.Execute("[CreateGroup(Quelin)][AddItem(~/My Programs/QUELIN4,Quelin 4)]"),
              "OK");
    EXPECT_TRUE(QFileInfo(Path(c.writtenGroup)).isFile());
    EXPECT_TRUE(QFileInfo(Path(c.writtenItem)).isFile());
    const QFileInfo left(Path(c.place));
    // The obstacle must still be what it was: a link, a folder, or for the large file neither of
    // the two. The link leads to a file, so isDir, which follows links, is false for it.
    EXPECT_EQ(left.isSymLink(), c.put == Put::kLinkToOurs);
    EXPECT_EQ(left.isDir(), c.put == Put::kFolder);
    if (c.put == Put::kLinkToOurs) {
      // Writing through the link would have changed the file behind it, so its content is compared
      // as well.
      EXPECT_EQ(Read("elsewhere/target").toUtf8(), c.ours);
    }
  }
}

// DeleteGroup takes away the group's files and the item entries ProgMan wrote into it,
// nothing else: not a group whose file names start alike, not a user's own entry of the
// group's category, not a link in one of our names.
TEST_F(MenuFixture, DeleteGroupRemovesOnlyWhatWasWrittenForTheGroup) {
  const MenuWriter writer = Writer();
  CommandSession session(writer);
  ASSERT_EQ(session.Execute("[CreateGroup(Office)][AddItem(~/bin/a,Editor)][AddItem(~/bin/a,Sheet)]"
                            "[CreateGroup(Office Tools)][AddItem(~/bin/a,Editor)]"),
            "OK");
  // This entry has the group's category but not a progman- file name, while the link below has
  // both and is no regular file. With progman-office-tools-editor.desktop, which shares the start
  // of the name but not the category, each survivor fails a different test.
  MakeFile("data/applications/own-office.desktop",
           "[Desktop Entry]\nType=Application\nName=Own\nCategories=X-ProgMan-office;\n", false);
  MakeFile("elsewhere/linked", "[Desktop Entry]\nName=Linked\nCategories=X-ProgMan-office;\n",
           false);
  ASSERT_TRUE(
      QFile::link(Path("elsewhere/linked"), Path("data/applications/progman-office-x.desktop")));

  // Office is made current again before it is deleted, under another letter case, so that the
  // AddItem further down shows that deleting also clears the session's current group.
  EXPECT_EQ(session.Execute("[CreateGroup(Office)][DeleteGroup(OFFICE)]"), "OK");
  // Only progman-office-editor.desktop and progman-office-sheet.desktop are gone.
  EXPECT_EQ(ItemFiles(), (QStringList{"own-office.desktop", "progman-office-tools-editor.desktop",
                                      "progman-office-x.desktop"}));
  EXPECT_EQ(QDir(Path("data/desktop-directories")).entryList(QDir::Files),
            QStringList{"progman-office-tools.directory"});
  EXPECT_EQ(QDir(Path("config/menus/applications-merged")).entryList(QDir::Files),
            QStringList{"progman-office-tools.menu"});
  EXPECT_TRUE(Read("elsewhere/linked").contains(QStringLiteral("Name=Linked")));
  // The deleted group is no longer there to take items.
  EXPECT_EQ(session.Execute("[AddItem(~/bin/a,Editor)]"),
            "ERROR AddItem: no group has been created or opened");

  // Removing is done once nothing of the group is left: again, or a group never made.
  EXPECT_EQ(session.Execute("[DeleteGroup(Office)][DeleteGroup(Never made)]"), "OK");
  // The same three entries as before: the user's own, the one of Office Tools and the link.
  EXPECT_EQ(ItemFiles().size(), 3);
  // The group can be made again from nothing.
  EXPECT_EQ(session.Execute("[CreateGroup(Office)][AddItem(~/bin/a,Editor)]"), "OK");
  // The plain name without a hash shows that the deleted group left nothing behind that would make
  // its names count as taken.
  EXPECT_TRUE(ItemFiles().contains(QStringLiteral("progman-office-editor.desktop")));
}

// DeleteItem takes one item of the group opened last, by its exact name: not an item of
// another group, nor one whose name differs in case, nor a user's own entry of that name.
TEST_F(MenuFixture, DeleteItemRemovesOnlyThatItemOfTheOpenGroup) {
  const MenuWriter writer = Writer();
  CommandSession session(writer);
  EXPECT_EQ(session.Execute("[DeleteItem(Editor)]"),
            "ERROR DeleteItem: no group has been created or opened");
  ASSERT_EQ(
      session.Execute("[CreateGroup(Office)][AddItem(~/bin/a,Editor)][AddItem(~/bin/a,Sheet)]"
                      "[AddItem(~/bin/a,editor)][CreateGroup(Tools)][AddItem(~/bin/a,Editor)]"),
      "OK");
  MakeFile("data/applications/own-editor.desktop",
           "[Desktop Entry]\nType=Application\nName=Editor\nCategories=X-ProgMan-office;\n", false);
  const struct {
    std::string text;
    std::string answer;
  } refusals[] = {
      {"[CreateGroup(Office)][DeleteItem()]", "ERROR DeleteItem: the title is empty"},
      {"[DeleteItem(a,b)]", "ERROR DeleteItem: takes a title"},
      {"[DeleteItem(\"a\x01\")]", "ERROR DeleteItem: the title holds the control character U+0001"},
  };
  for (const auto& refusal : refusals) EXPECT_EQ(session.Execute(refusal.text), refusal.answer);

  const auto names = [&] {
    QStringList shown;
    for (const QString& file : ItemFiles()) {
      const QString entry = Read("data/applications/" + file);
      shown.append(EntryValue(entry, u"Categories") + EntryValue(entry, u"Name"));
    }
    shown.sort();
    return shown;
  };
  EXPECT_EQ(session.Execute("[CreateGroup(OFFICE)][DeleteItem(Editor)]"), "OK");
  EXPECT_EQ(names(), (QStringList{"X-ProgMan-office;Editor", "X-ProgMan-office;Sheet",
                                  "X-ProgMan-office;editor", "X-ProgMan-tools;Editor"}));
  EXPECT_TRUE(ItemFiles().contains(QStringLiteral("own-editor.desktop")));
  // Removing is done once the item is not there.
  EXPECT_EQ(session.Execute("[DeleteItem(Editor)][DeleteItem(Never made)]"), "OK");
  EXPECT_EQ(ItemFiles().size(), 4);
}

// What ProgMan writes it must read back, or it could never find the entry to delete it:
// a value whose entry would be larger than an entry may be is refused with the reason,
// however often it is sent, and leaves nothing behind.
TEST_F(MenuFixture, AValueTooLongForTheEntryReaderIsRefusedAndNothingIsWritten) {
  const MenuWriter writer = Writer();
  CommandSession session(writer);
  const std::string manyA(65515, 'a');
  const std::string backslashes(40000, '\\');  // escaping doubles each
  const struct {
    std::string text;
    std::string refusal;
  } cases[] = {
      {"[CreateGroup(" + manyA + ")]", "ERROR CreateGroup: the entry "},
      {"[CreateGroup(" + backslashes + ")]", "ERROR CreateGroup: the entry "},
      {"[CreateGroup(Q)][AddItem(~/bin/a,A," + backslashes + ")]", "ERROR AddItem: the entry "},
  };
  for (const auto& c : cases) {
    for (int repeat = 0; repeat < 5; ++repeat) {
      const std::string answer = session.Execute(c.text);
      EXPECT_TRUE(answer.starts_with(c.refusal)) << answer.substr(0, 200);
      EXPECT_NE(answer.find(" more than the 65536 an entry may have"), std::string::npos);
    }
  }
  EXPECT_TRUE(ItemFiles().isEmpty());
  EXPECT_EQ(QDir(Path("data/desktop-directories")).entryList(QDir::Files),
            QStringList{"progman-q.directory"});
  // The longest group name that fits is written, read back and deleted.
  const std::string longest(kMaxEntryBytes - 64, 'a');
  EXPECT_EQ(session.Execute("[CreateGroup(" + longest + ")][AddItem(~/bin/a,A)]"), "OK");
  EXPECT_EQ(session.Execute("[DeleteGroup(" + longest + ")][DeleteGroup(Q)]"), "OK");
  EXPECT_TRUE(ItemFiles().isEmpty());
  EXPECT_TRUE(QDir(Path("data/desktop-directories")).entryList(QDir::Files).isEmpty());
}

// An item of a directory (an empty file name after the folder) takes its relative icon
// from inside that directory, as a program's item from the program's folder.
TEST_F(MenuFixture, ARelativeIconOfADirectoryItemLiesInsideIt) {
  const ProgramGroup group = Writer().GroupNamed(QStringLiteral("Quelin")).value();
  const QString entry =
      Writer()
          .MakeItemEntry(group, Item(Path("My Programs") + u'/', "", QStringLiteral("quelin.png")))
          .value()
          .contents;
  EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=%1/My Programs/quelin.png\n").arg(home_)))
      << entry.toStdString();
  EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=xdg-open \"%1/My Programs\"\n").arg(home_)));
}

}  // namespace
}  // namespace progman
