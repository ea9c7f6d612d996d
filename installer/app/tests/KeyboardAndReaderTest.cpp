// The window for keyboard and screen-reader users: each field named by its
// caption, the gauge by its percentage, and Alt chords that never type.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QMenu>
#include <QTest>

#include "Fixtures.h"
#include "InstallRun.h"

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
