// Every text query a reader can make of a text interface, at every offset
// and of every kind: each answers, with a segment inside the text.
#pragma once

#include <gtest/gtest.h>
#include <QAccessible>
#include <QString>

namespace platform {

inline void ExpectEveryQueryInsideTheText(QAccessibleTextInterface& text, const QString& content) {
  using Boundary = QAccessible::TextBoundaryType;
  const Boundary boundaries[] = {QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                 QAccessible::SentenceBoundary,  QAccessible::LineBoundary,
                                 QAccessible::ParagraphBoundary, QAccessible::NoBoundary};
  const int length = static_cast<int>(content.size());
  ASSERT_EQ(text.characterCount(), length);
  // One run of attributes over the whole text: a reader that speaks a line
  // run by run speaks all of it.
  for (int offset = 0; offset <= length; ++offset) {
    int start = -9;
    int end = -9;
    EXPECT_EQ(text.attributes(offset, &start, &end).toStdString(), "");
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, length);
  }
  for (const Boundary boundary : boundaries) {
    for (int offset = -2; offset <= length + 1; ++offset) {
      SCOPED_TRACE(QStringLiteral("'%1' caret %2 offset %3 boundary %4")
                       .arg(content)
                       .arg(text.cursorPosition())
                       .arg(offset)
                       .arg(static_cast<int>(boundary))
                       .toStdString());
      using Query = QString (QAccessibleTextInterface::*)(int, Boundary, int*, int*) const;
      for (const Query query :
           {&QAccessibleTextInterface::textBeforeOffset, &QAccessibleTextInterface::textAtOffset,
            &QAccessibleTextInterface::textAfterOffset}) {
        int start = -9;
        int end = -9;
        const QString told = (text.*query)(offset, boundary, &start, &end);
        EXPECT_LE(0, start);
        EXPECT_LE(start, end);
        EXPECT_LE(end, length);
        EXPECT_EQ(told.toStdString(), content.mid(start, end - start).toStdString());
      }
    }
  }
}

}  // namespace platform
