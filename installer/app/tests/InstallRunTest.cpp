#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QLocalServer>
#include <QProcess>

#include "Fixtures.h"
#include "InstallPaths.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using platform::BoxAnswer;
using platform::BoxKind;
using platform::BoxRequest;

const QString kSuccess = "Installation successfully terminated !!";

class InstallRun : public InstallerFixture {
 protected:
  // One floppy with every kind of file the search must tell apart.
  void TypicalFloppy(const std::string& settings) {
    Ini("[Install]\nDir=" + target.str() + "\nGroupTitle=Quelin\n" + settings);
    Put("QUELIN_", CompressedText("calculator program, calculator program", '4'), 0755);
    Put("README.TX_", CompressedText("read me, read me, read me", 'T'), 0444);
    Put("NOTES", "plain notes");
    Put(".hidden", "h");
    Put("INSTALL.EXE", std::string(100, 'e'));
    Put("install", std::string(50, 'i'));
    fs::create_directory(floppy.path() / "SUBDIR");
    WriteText(floppy.path() / "SUBDIR" / "DEEP", "d");
  }
  std::vector<std::string> TargetNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(target.path()))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(InstallRun, OneFloppyCopiesExpandsAndCreatesTheGroup) {
  TypicalFloppy(
      "ExeName=QUELIN4|README.TXT\nExetitle=Quelin 4|Read me\nIconName=quelin.png\n"
      "IconNumber=0\nWinExeName=notepad NOTES\nWinExetitle=Notes\n");
  TForm1& f = Form();
  const std::int64_t freeAtStart = f.State().SourceDiskFree;
  f.CreateButton->click();

  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"NOTES", "QUELIN4", "README.TXT"}));
  EXPECT_EQ(ReadText(target.path() / "QUELIN4"), "calculator program, calculator program");
  EXPECT_EQ(ReadText(target.path() / "README.TXT"), "read me, read me, read me");
  EXPECT_EQ(ReadText(target.path() / "NOTES"), "plain notes");
  EXPECT_EQ(PermissionsOf(target.path() / "QUELIN4"), 0755u);
  EXPECT_EQ(PermissionsOf(target.path() / "README.TXT"), 0444u);
  const auto settingsBytes =
      static_cast<std::int64_t>(fs::file_size(floppy.path() / "INSTALL.INI"));
  EXPECT_EQ(f.State().SourceDiskFree, freeAtStart + 150 + settingsBytes);  // the installer's files

  const std::string dir = target.str() + "/";
  EXPECT_EQ(conversation.commands,
            (std::vector<QString>{
                "[CreateGroup(Quelin)]",
                QString::fromStdString("[AddItem(" + dir + "QUELIN4,Quelin 4,quelin.png,0)]"),
                QString::fromStdString("[AddItem(" + dir + "README.TXT,Read me)]"),
                "[AddItem(notepad NOTES,Notes)]"}));
  EXPECT_EQ(f.DirName->text().toStdString(), dir);
  EXPECT_EQ(f.Panel1->text(), kSuccess);
  EXPECT_EQ(f.Gauge1->value(), 100);
  EXPECT_TRUE(f.CreateButton->isHidden());
  EXPECT_EQ(f.focusWidget(), f.Button2);
  EXPECT_EQ(conversation.closes, 1);
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(InstallRun, ThreeFloppiesAskForEachNextOne) {
  Ini("[Install]\nDir=" + target.str() + "/\nNumberOfFloppys=3\n");
  Put("DISK1", "one");
  int disk = 1;
  boxes.WhileOpen([&](const BoxRequest& box) {
    if (box.kind != BoxKind::FloppyQuestion) return;
    // A question waits with a full bar, the arrow cursor and an ordinary window.
    EXPECT_EQ(Form().Gauge1->value(), 100);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Form().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    SwapFloppy();
    ++disk;
    Put("DISK" + std::to_string(disk) + ".TX_", CompressedText("disk", 'T'));
  });
  Form().CreateButton->click();
  EXPECT_EQ(BoxTexts(), (std::vector<QString>{"Insert floppy 2 into drive please...",
                                              "Insert floppy 3 into drive please..."}));
  EXPECT_EQ(TargetNames(), (std::vector<std::string>{"DISK1", "DISK2.TXT", "DISK3.TXT"}));
  EXPECT_EQ(Form().Panel1->text(), kSuccess);
  EXPECT_EQ(conversation.commands.size(), 2u);  // the group and its one (empty) item
}

TEST_F(InstallRun, NoAtTheFirstQuestionCancelsAndKeepsWhatWasCopied) {
  Ini("[Install]\nDir=" + target.str() + "\nNumberOfFloppys=2\n");
  Put("DISK1", "one");
  boxes.QueueAnswers({BoxAnswer::No});
  TForm1& f = Form();
  f.CreateButton->click();
  EXPECT_EQ(BoxTexts(), std::vector<QString>{"Insert floppy 2 into drive please..."});
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"DISK1"});
  EXPECT_EQ(f.Panel1->text(), "Installation canceled !!");
  EXPECT_TRUE(f.Gauge1->isHidden());
  EXPECT_TRUE(f.CreateButton->isHidden());
  EXPECT_EQ(f.focusWidget(), f.Button2);
  EXPECT_TRUE(conversation.commands.empty());
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(InstallRun, FloppyCountZeroAsksOnceThenGoesOn) {
  Ini("[Install]\nDir=" + target.str() + "\nNumberOfFloppys=0\n");
  Form().CreateButton->click();
  EXPECT_EQ(BoxTexts(), std::vector<QString>{"Insert floppy 2 into drive please..."});
  EXPECT_EQ(Form().Panel1->text(), kSuccess);
}

TEST_F(InstallRun, InstallerFilesAloneCopyNothingButCountAsFree) {
  Ini("[Install]\nDir=" + target.str() + "\nNumberOfFloppys=1\n");
  Put("INSTALL.EXE", "12345");
  TForm1& f = Form();
  const std::int64_t free = f.State().SourceDiskFree;
  f.CreateButton->click();
  f.CreateButton->show();
  f.CreateButton->click();  // every pass of every run adds them again
  EXPECT_TRUE(TargetNames().empty());
  const std::int64_t settingsBytes =
      static_cast<std::int64_t>(fs::file_size(floppy.path() / "INSTALL.INI"));
  EXPECT_EQ(f.State().SourceDiskFree, free + 2 * (5 + settingsBytes));
}

TEST_F(InstallRun, DestinationsByNameWindowsDirectoryFirst) {
  Ini("[Install]\nDir=" + target.str() +
      "\nPutInWinDir=both.dll|win.ini\nPutInSysDir=BOTH.DLL|SYS.DL_\n");
  Put("BOTH.DLL", "b");
  Put("WIN.INI", "w");
  Put("SYS.DL_", CompressedText("s", 'L'));
  Put("MAIN", "m");
  Form().CreateButton->click();
  EXPECT_EQ(ReadText(windows.path() / "BOTH.DLL"), "b");
  EXPECT_EQ(ReadText(windows.path() / "WIN.INI"), "w");
  EXPECT_EQ(ReadText(system.path() / "SYS.DLL"), "s");
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"MAIN"});
}

TEST_F(InstallRun, TargetDirectoryWithOrWithoutSlashAndWithHome) {
  Put("A", "a");
  for (const std::string& dir : {target.str() + "/new/", target.str() + "/new2"}) {
    Ini("[Install]\nDir=" + dir + "\n");
    form.reset();
    Form().CreateButton->click();
    EXPECT_EQ(ReadText(fs::path(dir) / "A"), "a") << dir;
    EXPECT_TRUE(Form().DirName->text().endsWith('/'));
  }
  const QByteArray home = qgetenv("HOME");
  ::setenv("HOME", target.str().c_str(), 1);
  Ini("[Install]\nDir=~/athome\nExeName=A\n");
  form.reset();
  conversation.commands.clear();
  Form().CreateButton->click();
  EXPECT_EQ(ReadText(target.path() / "athome" / "A"), "a");
  EXPECT_EQ(Form().DirName->text(), "~/athome/");
  EXPECT_EQ(conversation.commands.at(1).toStdString(), "[AddItem(" + target.str() + "/athome/A,)]");
  ::setenv("HOME", home.constData(), 1);
}

TEST_F(InstallRun, SecondRunOverAReadOnlyTargetIsDenied) {
  Ini("[Install]\nDir=" + target.str() + "\n");
  Put("RO.TXT", "read only", 0444);
  TForm1& f = Form();
  f.CreateButton->click();
  ASSERT_EQ(f.Panel1->text(), kSuccess);
  f.CreateButton->show();
  conversation.commands.clear();
  f.CreateButton->click();
  EXPECT_EQ(
      boxes.Shown(),
      (std::vector<BoxRequest>{{BoxKind::Error, "installation windows", "File access denied."}}));
  EXPECT_TRUE(conversation.commands.empty());
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(InstallRun, BrokenCompressedFileStopsTheRunAndKeepsTheOldTarget) {
  Ini("[Install]\nDir=" + target.str() + "\n");
  const std::string good = CompressedText(std::string(3000, 'x') + "end", 'A');
  Put("A.DA_", good.substr(0, good.size() - 2));
  Put("B", "b");
  WriteText(target.path() / "A.DAA", "old good A");
  TForm1& f = Form();
  f.CreateButton->click();
  EXPECT_EQ(BoxTexts(), std::vector<QString>{"Error while copying files !!."});
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"A.DAA"});  // no B, no partial file
  EXPECT_EQ(ReadText(target.path() / "A.DAA"), "old good A");
  EXPECT_FALSE(f.CreateButton->isHidden());
  EXPECT_TRUE(conversation.commands.empty());
}

TEST_F(InstallRun, TargetsThatAreRefusedBeforeAnythingIsCopied) {
  Put("A", "a");
  WriteText(target.path() / "FILE", "in the way");
  const struct {
    std::string dir;
    QString message;
  } cases[] = {
      {target.str() + "/FILE/sub", "Create Directory has failed !!"},
      {"", "Enter the name of the directory to install to !!"},
      {floppy.str() + "/", QString::fromStdString("Cannot install into " + floppy.str() +
                                                  "/ : it is the floppy itself, choose another "
                                                  "directory !!")},
  };
  for (const auto& c : cases) {
    Ini("[Install]\nDir=" + c.dir + "\n");
    form.reset();
    boxes.Clear();
    Form().CreateButton->click();
    EXPECT_EQ(boxes.Shown(), (std::vector<BoxRequest>{{BoxKind::Plain, "install", c.message}}));
    EXPECT_TRUE(Form().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(ReadText(floppy.path() / "A"), "a");
  EXPECT_EQ(TargetNames(), std::vector<std::string>{"FILE"});
  EXPECT_TRUE(conversation.commands.empty());
}

TEST_F(InstallRun, GaugeDropsAnIncrementAboveItsEnd) {
  Ini("[Install]\nDir=" + target.str() + "\n");
  Put("A.BI_", CompressedText(std::string(200000, 'a'), 'N'));  // expands far beyond the floppy
  Put("B", std::string(100, 'b'));
  conversation.startable = false;
  TForm1& f = Form();
  f.CreateButton->click();
  EXPECT_EQ(BoxTexts(), std::vector<QString>{"Group create has failed !!"});
  const std::int64_t used = f.State().UsedBytes();
  EXPECT_EQ(f.Gauge1->value(), static_cast<int>(100 * 100 / used));
  EXPECT_EQ(f.Panel1->text().toStdString(), floppy.str() + "/B copied on Hard Drive");
}

TEST_F(InstallRun, FailingProgramItemStillSendsTheWindowsItems) {
  Ini("[Install]\nDir=" + target.str() + "\nGroupTitle=G\nExeName=A|B|C\nWinExeName=w1|w2\n");
  conversation.failHandOverAt = 2;  // the second program item
  TForm1& f = Form();
  f.CreateButton->click();
  EXPECT_EQ(BoxTexts(), std::vector<QString>{"Icon create has failed !!"});
  const std::string dir = target.str() + "/";
  EXPECT_EQ(
      conversation.commands,
      (std::vector<QString>{"[CreateGroup(G)]", QString::fromStdString("[AddItem(" + dir + "A,)]"),
                            "[AddItem(w1,)]", "[AddItem(w2,)]"}));
  EXPECT_NE(f.Panel1->text(), kSuccess);
  EXPECT_FALSE(f.CreateButton->isHidden());
  EXPECT_EQ(conversation.closes, 0);
}

TEST_F(InstallRun, GroupStepFailures) {
  const struct {
    const char* name;
    std::string groupTitle;
    std::function<void(FakeConversation&)> arrange;
    QString message;
    std::size_t commandsSent;
  } cases[] = {
      {"ProgMan not startable", "G", [](auto& c) { c.startable = false; },
       "Group create has failed !!", 0},
      {"over-long group name", std::string(300, 'g'), [](auto&) {}, "Group create has failed !!",
       0},
      {"group refused by ProgMan", "G", [](auto& c) { c.refuseAt = 0; },
       "Group create has failed !!", 2},
      {"item refused by ProgMan", "G", [](auto& c) { c.refuseAt = 1; }, "Icon create has failed !!",
       2},
      {"no answer", "G", [](auto& c) { c.noAnswerFrom = 1; }, "Icon create has failed !!", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ini("[Install]\nDir=" + target.str() + "\nGroupTitle=" + c.groupTitle + "\nExeName=A\n");
    form.reset();
    boxes.Clear();
    conversation = FakeConversation();
    c.arrange(conversation);
    Form().CreateButton->click();
    EXPECT_EQ(boxes.Shown(),
              (std::vector<BoxRequest>{{BoxKind::Information, "Information", c.message}}));
    EXPECT_EQ(conversation.commands.size(), c.commandsSent);
    EXPECT_NE(Form().Panel1->text(), kSuccess);
    EXPECT_FALSE(Form().CreateButton->isHidden());
  }
}

// The whole run against the real ProgMan, on a menu in temporary folders.
TEST_F(InstallRun, EndToEndWithTheRealProgMan) {
  TempDir runtime, data, config;
  ::setenv("XDG_RUNTIME_DIR", runtime.str().c_str(), 1);
  ::setenv("XDG_DATA_HOME", data.str().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", config.str().c_str(), 1);
  QProcess progman;
  progman.start(PROGMAN_PROGRAM, {"--idle-exit-ms", "60000"});
  ASSERT_TRUE(progman.waitForReadyRead(10000));
  ASSERT_TRUE(progman.readAllStandardOutput().contains("listening"));

  TypicalFloppy(
      "ExeName=QUELIN4\nExetitle=Quelin 4\nWinExeName=xdg-open NOTES\nWinExetitle=Notes\n");
  progman_link::TDdeClientConv real(QStringLiteral("ProgMan"), QString(), {});
  TForm1 f(boxes, real, QString::fromStdString((floppy.path() / "install").string()));
  f.CreateButton->click();
  EXPECT_TRUE(boxes.Shown().empty()) << boxes.ShownTexts().front().toStdString();
  EXPECT_EQ(f.Panel1->text(), kSuccess);
  EXPECT_EQ(ReadText(target.path() / "QUELIN4"), "calculator program, calculator program");
  int entries = 0;
  for (const auto& e : fs::directory_iterator(data.path() / "applications")) {
    entries += e.path().extension() == ".desktop";
  }
  EXPECT_EQ(entries, 2);
  progman.terminate();
  progman.waitForFinished(5000);
  ::unsetenv("XDG_RUNTIME_DIR");
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
}

// A listener of another account in the socket's place: nothing is sent to it, and the run
// ends with the group failure instead of a success it would confirm.
TEST_F(InstallRun, AServiceOfAnotherAccountGivesTheGroupFailure) {
  TempDir runtime;
  ::setenv("XDG_RUNTIME_DIR", runtime.str().c_str(), 1);
  QLocalServer impostor;
  ASSERT_TRUE(
      impostor.listen(*progman_link::TDdeClientConv::SocketPathFor(QStringLiteral("ProgMan"))));
  TypicalFloppy("ExeName=QUELIN4\nExetitle=Quelin 4\n");
  progman_link::TDdeClientConv real(QStringLiteral("ProgMan"), QString(), {});
  real.ExpectPeerUserId(::getuid() + 1);  // tests cannot switch accounts: we play the other
  TForm1 f(boxes, real, QString::fromStdString((floppy.path() / "install").string()));
  f.CreateButton->click();
  EXPECT_EQ(BoxTexts(), std::vector<QString>{"Group create has failed !!"});
  EXPECT_NE(f.Panel1->text(), kSuccess);
  ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace installer
