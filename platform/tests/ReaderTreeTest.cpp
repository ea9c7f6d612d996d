// What a reader meets: roles set where Qt's own do not fit, and only what a
// person sees.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "ReaderTree.h"

namespace platform {
namespace {

// Compares as objects rather than interfaces, so a test can list the widgets it expects. Each
// child below childCount() must be non-null, since it is used unchecked.
QList<QObject*> ChildrenOf(QAccessibleInterface* reader) {
  QList<QObject*> children;
  for (int i = 0; i < reader->childCount(); ++i) children << reader->child(i)->object();
  return children;
}

TEST(ReaderTree, DecorationsAreLeftOutAndTheOthersKeepTheirOrder) {
  QWidget container;
  // The container is never shown, so isVisible() is false for all its children, yet they are
  // expected in the list: what counts as seen cannot rest on isVisible().
  TellOnlyWhatIsSeen(container);
  auto* field = new QLineEdit(&container);
  auto* bevel = new QFrame(&container);
  MarkAsDecoration(*bevel);
  auto* button = new QPushButton(QStringLiteral("OK"), &container);
  auto* picture = new QWidget(&container);
  SetReaderRole(*picture, QAccessible::Graphic);

  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&container);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::Client);
  EXPECT_EQ(ChildrenOf(reader), (QList<QObject*>{field, button, picture}));
  for (int i = 0; i < reader->childCount(); ++i) {
    // Both directions must count in the same filtered list, or a reader would land on the wrong
    // sibling after a decoration is skipped.
    EXPECT_EQ(reader->indexOfChild(reader->child(i)), i);
  }
  // The bevel still has an interface when asked for directly, but it has no index here; three
  // children remain, so index 3 is already past the end.
  EXPECT_EQ(reader->indexOfChild(QAccessible::queryAccessibleInterface(bevel)), -1);
  EXPECT_EQ(reader->child(3), nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);
}

// Three pictures stacked in one place, as the phase pictures are, and one
// beside them.
class StackedPictures : public ::testing::Test {
 protected:
  StackedPictures() {
    TellOnlyWhatIsSeen(container);
    // Later siblings lie above earlier ones, so stack[2] starts as the highest. Each starts
    // hidden, and a test shows those it needs.
    for (QWidget*& picture : stack) {
      picture = new QWidget(&container);
      picture->setGeometry(place);
      StackInOnePlace(*picture, QStringLiteral("phase"));
      picture->hide();
    }
    beside = new QWidget(&container);
    // Starts at x = 10 + 40 = 50, touching the stack without covering it, and carries a different
    // stack name.
    beside->setGeometry(place.translated(place.width(), 0));
    StackInOnePlace(*beside, QStringLiteral("emblem"));
  }

  QList<QObject*> Seen() { return ChildrenOf(QAccessible::queryAccessibleInterface(&container)); }

  const QRect place{10, 10, 40, 40};
  QWidget container;
  QWidget* stack[3] = {};
  QWidget* beside = nullptr;
};

TEST_F(StackedPictures, OnlyTheHighestShownPictureOfAPlaceIsThereWhereTheStackIs) {
  EXPECT_EQ(Seen(), (QList<QObject*>{beside}));  // hidden ones are not there
  stack[0]->show();
  EXPECT_EQ(Seen(), (QList<QObject*>{stack[0], beside}));
  // Shown before stack[1] and still the one listed: the order among siblings decides, not the
  // order of the show() calls.
  stack[2]->show();
  stack[1]->show();
  EXPECT_EQ(Seen(), (QList<QObject*>{stack[2], beside}));
  stack[2]->hide();
  EXPECT_EQ(Seen(), (QList<QObject*>{stack[1], beside}));
  // raise() moves stack[0] behind beside in the container's child list, yet it must be listed
  // first, in the position the stack had.
  stack[0]->raise();  // the highest now, and seen where the stack was
  EXPECT_EQ(Seen(), (QList<QObject*>{stack[0], beside}));
}

TEST_F(StackedPictures, APictureHidesOnlyThePicturesOfItsOwnStack) {
  stack[0]->show();
  auto* field = new QWidget(&container);  // over the stack, of no stack
  field->setGeometry(place);
  EXPECT_EQ(Seen(), (QList<QObject*>{stack[0], beside, field}));
  // The rectangles now differ, 41 rows against 40, and stack[1] must still hide stack[0], so a
  // stack cannot be recognised by equal geometry.
  stack[0]->setGeometry(place.adjusted(0, 0, 0, 1));  // a row taller, as one phase is
  stack[1]->show();
  EXPECT_EQ(Seen(), (QList<QObject*>{stack[1], beside, field}));
}

TEST(ReaderTree, ARoleIsToldWithTheWidgetsNameAndDescription) {
  QWidget chart;
  SetReaderRole(chart, QAccessible::Chart);
  chart.setAccessibleName(QStringLiteral("age/phase"));
  chart.setAccessibleDescription(QStringLiteral("age 4 days"));
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&chart);
  EXPECT_EQ(reader->role(), QAccessible::Chart);
  EXPECT_EQ(reader->text(QAccessible::Name), "age/phase");
  EXPECT_EQ(reader->text(QAccessible::Description), "age 4 days");
}

}  // namespace
}  // namespace platform
