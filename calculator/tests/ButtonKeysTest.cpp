// The window's buttons take Enter as well as Space from the keyboard.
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
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (QPushButton* button : {form.BitBtn1, form.Button1, form.Button2}) {
    spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
  }
  form.Edit1->setFocus();
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0);
  EXPECT_TRUE(form.Label1->text().isEmpty());
}

}  // namespace
}  // namespace quelin4
