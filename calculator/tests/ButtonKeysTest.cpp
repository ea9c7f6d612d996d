// The window's keys: its buttons take Enter as well as Space, and an Alt
// chord opens a menu or does nothing but never types into a field.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"

namespace quelin4 {
namespace {

using ButtonKeys = FormFixture;

TEST_F(ButtonKeys, EnterReturnAndSpacePressTheFocusedButton) {
  for (QPushButton* button : {form.BitBtn1, form.Button1, form.Button2}) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
      SCOPED_TRACE(button->text().toStdString() + " key " + std::to_string(key));
      form.Button2Click();  // Button1 can be pressed only while auto time is off
      button->setFocus();
      // Counting the clicked signal shows that the key pressed the button just once, whatever the
      // handler then does.
      QSignalSpy pressed(button, &QPushButton::clicked);
      QTest::keyClick(button, key);
      EXPECT_EQ(pressed.count(), 1);
    }
  }
}

TEST_F(ButtonKeys, EnterRunsTheButtonsHandler) {
  SetFields("1990", "1", "1", "0");
  form.BitBtn1->setFocus();
  QTest::keyClick(form.BitBtn1, Qt::Key_Return);
  EXPECT_EQ(Labels(), (std::array<QString, 4>{"    3.60", "   15.43", "   21.90", "  -11.99"}));

  // Order matters: pressing Button1 greys it and starts the timer, and Button2 undoes both, so the
  // second half needs the state the first leaves.
  form.Button1->setFocus();
  QTest::keyClick(form.Button1, Qt::Key_Enter);
  EXPECT_TRUE(form.Timer2->isActive());
  EXPECT_FALSE(form.Button1->isEnabled());
  form.Button2->setFocus();
  QTest::keyClick(form.Button2, Qt::Key_Return);
  EXPECT_FALSE(form.Timer2->isActive());
  EXPECT_TRUE(form.Button1->isEnabled());
}

TEST_F(ButtonKeys, EnterInAFieldPressesNoButton) {
  SetFields("1990", "1", "1", "0");
  // The spies are held by pointer because a QSignalSpy cannot be copied or moved into the vector.
  // All three buttons are watched, as a form with a default button would press one on Enter.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (QPushButton* button : {form.BitBtn1, form.Button1, form.Button2}) {
    spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
  }
  form.Edit1->setFocus();
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0);
  EXPECT_TRUE(form.Label1->text().isEmpty());
}

// Alt+F then Alt+H once left "1fh" in the year field.
TEST_F(ButtonKeys, AltChordsInAFieldOpenTheMenusAndNeverType) {
  form.show();
  SetFields("1", "", "", "");
  form.Edit1->setFocus();
  struct Chord {
    Qt::Key key;
    const char* text;
    QMenu* opens;
  };
  // The last chord names no menu, so both must stay closed: neither pointer equals nullptr.
  for (const Chord& chord : {Chord{Qt::Key_F, "f", form.mymenu}, Chord{Qt::Key_H, "h", form.Help1},
                             Chord{Qt::Key_Q, "q", nullptr}}) {
    SCOPED_TRACE(chord.text);
    // The event carries the letter as its text next to the Alt modifier, so a field that went by
    // the text alone would turn 1 into 1f.
    QTest::sendKeyEvent(QTest::Press, form.Edit1, chord.key, QString::fromLatin1(chord.text),
                        Qt::AltModifier);
    EXPECT_EQ(form.Edit1->text(), "1");
    for (QMenu* menu : {form.mymenu, form.Help1}) {
      EXPECT_EQ(menu->isVisible(), menu == chord.opens) << menu->title().toStdString();
      // Closed again before the next chord, or an open menu would count against it.
      menu->hide();
    }
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
}  // namespace quelin4
