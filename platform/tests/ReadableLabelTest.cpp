// What a screen reader is offered; that each change reaches it is checked
// through the accessibility bus by the X11 tests, as Qt passes no event on
// without a bus.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QWidget>

#include "ReadableLabel.h"
#include "TextQuerySweep.h"

namespace platform {
namespace {

// A failed EXPECT does not stop a helper that returns a value, so null can still come back;
// callers assert on the result before using it.
QAccessibleInterface* ReaderOf(QWidget* widget) {
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
  EXPECT_NE(reader, nullptr);
  return reader;
}

// The reader must not be null. A missing text interface gives a marker string, so the comparison
// fails with a readable message instead of crashing the run.
QString WholeText(QAccessibleInterface* reader) {
  QAccessibleTextInterface* text = reader->textInterface();
  if (!text) return QStringLiteral("(no text interface)");
  return text->text(0, text->characterCount());
}

TEST(ReadableLabel, ANamedLabelOffersItsNameAndItsTextAsItChanges) {
  QWidget window;
  auto* label = new ReadableLabel(&window);
  label->setAccessibleName(QStringLiteral("age"));
  // The interface is fetched once, before any text is shown, and asked again after ShowText, so
  // its answers must follow the label's present text.
  QAccessibleInterface* reader = ReaderOf(label);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(WholeText(reader), "");

  label->ShowText(QStringLiteral("   28.28"));
  EXPECT_EQ(label->text(), "   28.28");
  EXPECT_EQ(reader->role(), QAccessible::StaticText);
  EXPECT_EQ(reader->text(QAccessible::Name), "age");
  EXPECT_EQ(WholeText(reader), "   28.28");
  // Offsets 0-2 are the blanks, so 3 to 5 cuts the "28" before the point; the length is 8, so 6 to
  // 99 ends at 8 and gives the "28" after it.
  EXPECT_EQ(reader->textInterface()->text(3, 5), "28");
  EXPECT_EQ(reader->textInterface()->text(6, 99), "28");  // a range past the end is cut
}

TEST(ReadableLabel, ALabelWithoutANameIsNamedByItsText) {
  QWidget window;
  auto* label = new ReadableLabel(&window, QAccessible::StatusBar);
  label->ShowText(QStringLiteral("Installation successfully terminated !!"));
  QAccessibleInterface* reader = ReaderOf(label);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::StatusBar);
  EXPECT_EQ(reader->text(QAccessible::Name), "Installation successfully terminated !!");
  EXPECT_EQ(WholeText(reader), "Installation successfully terminated !!");
}

TEST(ReadableLabel, EveryQueryAnswersInsideTheTextEmptyOrFull) {
  QWidget window;
  auto* label = new ReadableLabel(&window);
  QAccessibleInterface* reader = ReaderOf(label);
  ASSERT_NE(reader, nullptr);
  // One label and one interface serve every text, starting with the empty one, so a length kept
  // from an earlier text would fail the sweep.
  for (const QString& shown : {QString(), QStringLiteral("  -11.99"),
                               QStringLiteral("/home/user/quelin/QUELIN4 copied on Hard Drive")}) {
    label->ShowText(shown);
    ExpectEveryQueryInsideTheText(*reader->textInterface(), shown);
  }
}

}  // namespace
}  // namespace platform
