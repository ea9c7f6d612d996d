// News told through the control that has the focus, which keeps its own name
// and description; that a reader hears it is checked on the accessibility bus
// by the X11 tests, with Orca.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "ReaderAnnouncer.h"
#include "RecordedReaderNews.h"

namespace platform {
namespace {

class ReaderAnnouncerTest : public ::testing::Test {
 protected:
  ReaderAnnouncerTest() {
    auto* client = new QWidget(&window);
    auto* column = new QVBoxLayout(client);
    field = new QLineEdit(client);
    button = new QPushButton(QStringLiteral("calculate"), client);
    button->setAccessibleDescription(QStringLiteral("Press to calculate"));
    column->addWidget(field);
    column->addWidget(button);
    window.setCentralWidget(client);
    announcer = new ReaderAnnouncer(window);
    announcer->SetNews(std::make_unique<RecordedReaderNews>(told));
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  QMainWindow window;
  QLineEdit* field = nullptr;
  QPushButton* button = nullptr;
  ReaderAnnouncer* announcer = nullptr;
  std::vector<ToldNews> told;
};

TEST_F(ReaderAnnouncerTest, NewsGoesThroughTheFocusedControlAndFollowsTheFocus) {
  button->setFocus();
  announcer->Announce(QStringLiteral("age 3.60"));
  announcer->Announce(QStringLiteral("age 3.60"));  // the same news twice is told twice
  field->setFocus();
  announcer->Announce(QStringLiteral("age 3.64"));
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0].control, button);
  EXPECT_EQ(told[0].news, "age 3.60");
  EXPECT_EQ(told[1].control, button);
  EXPECT_EQ(told[2].control, field);
  EXPECT_EQ(told[2].news, "age 3.64");
  // The controls keep what a reader reads of them.
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
  EXPECT_EQ(reader->text(QAccessible::Name), "calculate");
  EXPECT_EQ(reader->text(QAccessible::Description), "Press to calculate");
}

TEST_F(ReaderAnnouncerTest, NewsWaitsForItsWindowToBeActiveAgainAndOnlyTheLatestIsTold) {
  button->setFocus();
  QWidget box;  // as a message box takes the focus while it is open
  box.show();
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  announcer->Announce(QStringLiteral("day 1, time 0"));
  announcer->Announce(QStringLiteral("day 1, time 1"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(told.empty());

  box.hide();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QCoreApplication::processEvents();  // told after Qt gives the focus back
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].control, button);
  EXPECT_EQ(told[0].news, "day 1, time 1");
}

TEST_F(ReaderAnnouncerTest, WithoutAFocusedControlTheWindowTellsIt) {
  field->hide();
  button->hide();  // nothing left to take the focus
  announcer->Announce(QStringLiteral("Installation successfully terminated !!"));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].control, &window);
}

TEST(ReaderAnnouncer, WithoutAnAccessibilityBusNothingIsSentAndNothingBreaks) {
  QWidget window;
  auto* button = new QPushButton(QStringLiteral("calculate"), &window);
  ReaderAnnouncer announcer(window);
  button->setFocus();
  announcer.Announce(QStringLiteral("age 3.60"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), "calculate");
}

}  // namespace
}  // namespace platform
