// The window for keyboard and screen-reader users: each field named by its
// caption, the gauge by its percentage, only what is shown, the end of a run
// told where the focus is, and Alt chords that never type.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QMenu>
#include <QTest>

#include "Fixtures.h"
#include "InstallRun.h"
#include "ReaderAnnouncer.h"
#include "RecordedReaderNews.h"

namespace install {
namespace {

using KeyboardAndReader = InstallerFixture;

QString NameOf(QWidget* control) {
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
  return reader ? reader->text(QAccessible::Name) : QStringLiteral("(no reader interface)");
}

TEST_F(KeyboardAndReader, FieldsAreNamedByTheirCaptions) {
  Ini("[Install]\nDir=~/q\nGroupTitle=Quelin\n");
  TForm1& f = Form();
  EXPECT_EQ(f.Label1->buddy(), f.DirName);
  EXPECT_EQ(f.Label3->buddy(), f.GroupTitle);
  EXPECT_EQ(NameOf(f.DirName), "Directory name");
  EXPECT_EQ(NameOf(f.GroupTitle), "Windows Group");
  EXPECT_EQ(NameOf(f.CreateButton), "INSTALL");
  EXPECT_EQ(NameOf(f.Button2), "QUIT");
  EXPECT_EQ(f.Label3->text(), " Windows Group");  // the caption as shown is kept
}

TEST_F(KeyboardAndReader, TheGaugeOffersItsPercentage) {
  Ini("[Install]\n");
  TForm1& f = Form();
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(f.Gauge1);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->text(QAccessible::Name), "progress");
  QAccessibleValueInterface* value = reader->valueInterface();
  ASSERT_NE(value, nullptr);
  f.Gauge1->setValue(installer::kGaugeFull / 2);
  EXPECT_EQ(value->currentValue().toInt(), 50);
  EXPECT_EQ(value->minimumValue().toInt(), 0);
  EXPECT_EQ(value->maximumValue().toInt(), 100);
}

// The controls a reader meets in the window's client area.
QList<QObject*> ReaderMeets(TForm1& form) {
  QAccessibleInterface* client = QAccessible::queryAccessibleInterface(form.centralWidget());
  QList<QObject*> met;
  for (int i = 0; client != nullptr && i < client->childCount(); ++i) {
    met << client->child(i)->object();
  }
  return met;
}

TEST_F(KeyboardAndReader, AReaderMeetsTheGaugeAndInstallOnlyWhileTheyAreShown) {
  Ini("[Install]\nDir=" + target.str() + "\n");
  Put("README.TXT", "Read me.");
  TForm1& f = Form();
  EXPECT_FALSE(ReaderMeets(f).contains(f.Gauge1));  // hidden until a run
  EXPECT_TRUE(ReaderMeets(f).contains(f.CreateButton));
  f.CreateButton->click();
  EXPECT_TRUE(ReaderMeets(f).contains(f.Gauge1));
  EXPECT_FALSE(ReaderMeets(f).contains(f.CreateButton));  // hidden at the end
  EXPECT_TRUE(ReaderMeets(f).contains(f.Button2));
}

TEST_F(KeyboardAndReader, TheEndOfARunIsToldWhereTheFocusIs) {
  struct Run {
    const char* settings;
    std::vector<platform::BoxAnswer> answers;
    QString end;
  };
  const Run runs[] = {
      {"", {}, installer::kInstalledText},
      {"NumberOfFloppys=2\n", {platform::BoxAnswer::No}, installer::kCanceledText},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.end.toStdString());
    form.reset();
    Ini("[Install]\nDir=" + target.str() + "\n" + run.settings);
    Put("README.TXT", "Read me.");
    boxes.QueueAnswers(run.answers);
    TForm1& f = Form();
    std::vector<platform::ToldNews> told;
    f.findChild<platform::ReaderAnnouncer*>()->SetNews(
        std::make_unique<platform::RecordedReaderNews>(told));
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.CreateButton->click();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].control, f.Button2);
    EXPECT_EQ(told[0].news, run.end);
  }
}

// Alt+F then Alt+H once typed "fh" into the directory.
TEST_F(KeyboardAndReader, AltChordsOpenTheMenusAndNeverTypeIntoAField) {
  Ini("[Install]\nDir=~/q\n");
  TForm1& f = Form();
  f.show();
  f.DirName->setFocus();
  struct Chord {
    Qt::Key key;
    const char* text;
    QMenu* opens;
  };
  for (const Chord& chord : {Chord{Qt::Key_F, "f", f.File1}, Chord{Qt::Key_H, "h", f.Help1},
                             Chord{Qt::Key_I, "i", nullptr}}) {
    SCOPED_TRACE(chord.text);
    QTest::sendKeyEvent(QTest::Press, f.DirName, chord.key, QString::fromLatin1(chord.text),
                        Qt::AltModifier);
    EXPECT_EQ(f.DirName->text(), "~/q");
    for (QMenu* menu : {f.File1, f.Help1}) {
      EXPECT_EQ(menu->isVisible(), menu == chord.opens) << menu->title().toStdString();
      menu->hide();
    }
  }
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(f.CreateButton->isVisible());  // no run started
}

}  // namespace
}  // namespace install
