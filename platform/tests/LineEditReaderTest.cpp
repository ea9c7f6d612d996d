// A field as a reader meets it: named by its caption, its text whole at every
// offset and of every kind and in one run of attributes (Qt 6.4's own answers
// ran for ever at the text's end, and its runs of no length made Orca leave
// out the last character), and what a reader writes entered as typing is.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "LineEditReader.h"
#include "TextQuerySweep.h"

namespace platform {
namespace {

class LineEditReaderTest : public ::testing::Test {
 protected:
  LineEditReaderTest() {
    InstallLineEditReader();
    auto* column = new QVBoxLayout(&window);
    auto* caption = new QLabel(QStringLiteral("year"), &window);
    field = new QLineEdit(&window);
    caption->setBuddy(field);
    column->addWidget(caption);
    column->addWidget(field);
  }

  QAccessibleInterface* Reader() { return QAccessible::queryAccessibleInterface(field); }
  QAccessibleTextInterface* Text() { return Reader()->textInterface(); }
  QAccessibleEditableTextInterface* Editable() { return Reader()->editableTextInterface(); }
  QString At(int offset, QAccessible::TextBoundaryType boundary) {
    int start = -9;
    int end = -9;
    const QString text = Text()->textAtOffset(offset, boundary, &start, &end);
    return QStringLiteral("%1 %2-%3").arg(text).arg(start).arg(end);
  }

  QWidget window;
  QLineEdit* field = nullptr;
};

TEST_F(LineEditReaderTest, AFieldIsNamedByItsCaptionAndToldAsAnEditableText) {
  field->setText(QStringLiteral("2024"));
  QAccessibleInterface* reader = Reader();
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::EditableText);
  EXPECT_EQ(reader->text(QAccessible::Name), "year");
  EXPECT_EQ(reader->text(QAccessible::Value), "2024");
  EXPECT_TRUE(reader->state().editable);
  EXPECT_TRUE(reader->state().focusable);
  ASSERT_NE(Text(), nullptr);
  ASSERT_NE(Editable(), nullptr);
  field->setReadOnly(true);
  EXPECT_TRUE(reader->state().readOnly);
  EXPECT_FALSE(reader->state().editable);
}

TEST_F(LineEditReaderTest, TheLineAndTheWordAtTheCaretAreTheWholeYear) {
  field->setText(QStringLiteral("2024"));  // the caret at its end
  EXPECT_EQ(Text()->cursorPosition(), 4);
  EXPECT_EQ(At(3, QAccessible::LineBoundary), "2024 0-4");   // where Orca reads the line
  EXPECT_EQ(At(4, QAccessible::WordBoundary), "2024 0-4");   // Ctrl+Left's first question
  EXPECT_EQ(At(-1, QAccessible::WordBoundary), "2024 0-4");  // -1: the end
  EXPECT_EQ(At(-2, QAccessible::CharBoundary), " 4-4");      // -2: the caret
  field->setCursorPosition(1);
  EXPECT_EQ(At(-2, QAccessible::CharBoundary), "0 1-2");
  EXPECT_EQ(Text()->text(0, Text()->characterCount()), "2024");
}

TEST_F(LineEditReaderTest, EveryQueryAnswersInsideTheTextWhereverTheCaretIs) {
  for (const QString& content : {QString(), QStringLiteral("2024"), QStringLiteral("~/a b/c")}) {
    field->setText(content);
    for (int caret = 0; caret <= content.size(); ++caret) {
      field->setCursorPosition(caret);
      ExpectEveryQueryInsideTheText(*Text(), content);
    }
  }
}

TEST_F(LineEditReaderTest, TheSelectionAndTheCaretAreTheFields) {
  field->setText(QStringLiteral("1990"));
  EXPECT_EQ(Text()->selectionCount(), 0);
  Text()->setSelection(0, 1, 3);
  EXPECT_EQ(field->selectedText(), "99");
  int start = 0;
  int end = 0;
  Text()->selection(0, &start, &end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  EXPECT_EQ(Text()->selectionCount(), 1);
  Text()->removeSelection(0);
  EXPECT_FALSE(field->hasSelectedText());
  Text()->setCursorPosition(99);  // kept inside the text
  EXPECT_EQ(field->cursorPosition(), 4);
}

TEST_F(LineEditReaderTest, WhatAReaderWritesGoesThroughTheFieldsOwnChecks) {
  field->setMaxLength(6);
  field->setValidator(new QIntValidator(-9999, 9999, field));
  Reader()->setText(QAccessible::Value, QStringLiteral("1990"));  // AT-SPI's SetTextContents
  EXPECT_EQ(field->text(), "1990");
  Editable()->insertText(2, QStringLiteral("x"));  // refused by the validator
  EXPECT_EQ(field->text(), "1990");
  Editable()->replaceText(0, 2, QStringLiteral("20"));
  EXPECT_EQ(field->text(), "2090");
  Editable()->deleteText(1, 3);
  EXPECT_EQ(field->text(), "20");
  Editable()->insertText(99, QStringLiteral("24"));  // at the end
  EXPECT_EQ(field->text(), "2024");
  field->setReadOnly(true);
  Editable()->deleteText(0, 4);
  EXPECT_EQ(field->text(), "2024");
}

TEST_F(LineEditReaderTest, APasswordIsNeverTold) {
  field->setEchoMode(QLineEdit::Password);
  field->setText(QStringLiteral("secret"));
  EXPECT_NE(Text()->text(0, -1), "secret");
  EXPECT_NE(Reader()->text(QAccessible::Value), "secret");
  EXPECT_TRUE(Reader()->state().passwordEdit);
}

}  // namespace
}  // namespace platform
