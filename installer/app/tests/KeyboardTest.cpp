// The window for keyboard users: Alt chords that never type.
#include <gtest/gtest.h>
#include <QMenu>
#include <QTest>

#include "Fixtures.h"

namespace install {
namespace {

using Keyboard = InstallerFixture;

// Alt+F then Alt+H once typed "fh" into the directory.
TEST_F(Keyboard, AltChordsOpenTheMenusAndNeverTypeIntoAField) {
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
