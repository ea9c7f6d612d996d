// How a reader's text queries cut the texts of fields and labels: the cases a
// reader meets in the two windows, and every offset of every kind of segment
// of a set of texts answered with a segment inside the text.
#include <gtest/gtest.h>

#include "TextSegments.h"

namespace platform {
namespace {

using Boundary = QAccessible::TextBoundaryType;
constexpr Boundary kChar = QAccessible::CharBoundary;
constexpr Boundary kWord = QAccessible::WordBoundary;
constexpr Boundary kSentence = QAccessible::SentenceBoundary;
constexpr Boundary kLine = QAccessible::LineBoundary;
constexpr Boundary kParagraph = QAccessible::ParagraphBoundary;
constexpr Boundary kWhole = QAccessible::NoBoundary;
constexpr Boundary kEveryBoundary[] = {kChar, kWord, kSentence, kLine, kParagraph, kWhole};

struct Case {
  const char16_t* text;
  int offset;
  Boundary boundary;
  SegmentSide side;
  TextSegment expected;
};

const Case kCases[] = {
    // A year with the caret at its end, where a reader asks for the line at
    // the last character and the word at the end.
    {u"2024", 3, kLine, SegmentSide::At, {0, 4}},
    {u"2024", 4, kLine, SegmentSide::At, {0, 4}},
    {u"2024", 4, kWord, SegmentSide::At, {0, 4}},
    {u"2024", 4, kChar, SegmentSide::At, {4, 4}},
    {u"2024", 4, kChar, SegmentSide::Before, {3, 4}},
    {u"2024", 3, kChar, SegmentSide::After, {4, 4}},
    {u"2024", 0, kChar, SegmentSide::Before, {0, 0}},
    {u"2024", 2, kWord, SegmentSide::Before, {0, 0}},
    {u"2024", 0, kWord, SegmentSide::After, {4, 4}},
    {u"2024", 2, kWhole, SegmentSide::At, {0, 4}},
    // A result: the blanks before the figure belong to its one word.
    {u"  -11.99", 0, kWord, SegmentSide::At, {0, 8}},
    {u"  -11.99", 8, kWord, SegmentSide::At, {0, 8}},
    // A path: each word with the marks after it.
    {u"~/quelin 2/dir", 0, kWord, SegmentSide::At, {0, 9}},
    {u"~/quelin 2/dir", 9, kWord, SegmentSide::At, {9, 11}},
    {u"~/quelin 2/dir", 10, kWord, SegmentSide::After, {11, 14}},
    {u"~/quelin 2/dir", 12, kWord, SegmentSide::Before, {9, 11}},
    // Lines end after their break, also for CR LF.
    {u"one\ntwo", 2, kLine, SegmentSide::At, {0, 4}},
    {u"one\ntwo", 3, kLine, SegmentSide::At, {0, 4}},
    {u"one\ntwo", 4, kLine, SegmentSide::At, {4, 7}},
    {u"one\ntwo", 7, kLine, SegmentSide::At, {4, 7}},
    {u"one\ntwo", 5, kLine, SegmentSide::Before, {0, 4}},
    {u"one\ntwo", 1, kLine, SegmentSide::After, {4, 7}},
    {u"one\ntwo", 1, kParagraph, SegmentSide::After, {4, 7}},
    {u"a\r\nb", 1, kLine, SegmentSide::At, {0, 3}},
    {u"a\r\nb", 3, kLine, SegmentSide::At, {3, 4}},
    {u"It is. Go on.", 2, kSentence, SegmentSide::At, {0, 7}},
    {u"It is. Go on.", 2, kSentence, SegmentSide::After, {7, 13}},
    // A character as a reader sees it: a pair of surrogates, a letter with
    // its accent.
    {u"a\U0001F319b", 1, kChar, SegmentSide::At, {1, 3}},
    {u"a\U0001F319b", 2, kChar, SegmentSide::At, {1, 3}},
    {u"a\U0001F319b", 3, kChar, SegmentSide::Before, {1, 3}},
    {u"e\u0301x", 0, kChar, SegmentSide::At, {0, 2}},
    // An empty field, and offsets outside a text.
    {u"", 0, kWord, SegmentSide::At, {0, 0}},
    {u"", 0, kChar, SegmentSide::At, {0, 0}},
    {u"", 0, kLine, SegmentSide::Before, {0, 0}},
    {u"", 1, kLine, SegmentSide::At, {0, 0}},
    {u"2024", -1, kWord, SegmentSide::At, {0, 0}},
    {u"2024", 99, kLine, SegmentSide::At, {4, 4}},
};

QString Describe(const QString& text, int offset, Boundary boundary, SegmentSide side) {
  return QStringLiteral("'%1' offset %2 boundary %3 side %4")
      .arg(text)
      .arg(offset)
      .arg(static_cast<int>(boundary))
      .arg(static_cast<int>(side));
}

TEST(TextSegments, EachCaseIsCutAsAReaderExpects) {
  for (const Case& c : kCases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(Describe(text, c.offset, c.boundary, c.side).toStdString());
    const TextSegment found = FindSegment(text, c.offset, c.boundary, c.side);
    EXPECT_EQ(found.start, c.expected.start);
    EXPECT_EQ(found.end, c.expected.end);
  }
}

// Texts of the kinds the windows hold, and some they never do.
const char16_t* const kTexts[] = {
    u"",        u"2024",        u"  -11.99",  u"   15.43",   u"~/quelin 2/dir",
    u" ",       u"one\ntwo\n",  u"a\r\nb\rc", u"It is. Go.", u"a\U0001F319b e\u0301",
    u"--- ...", u"1990\u2028x", u"\n\n",      u"x\u2029y z",
};

TEST(TextSegments, EveryOffsetOfEveryTextGetsASegmentInsideIt) {
  for (const char16_t* raw : kTexts) {
    const QString text = QString::fromUtf16(raw);
    const int length = static_cast<int>(text.size());
    for (const Boundary boundary : kEveryBoundary) {
      for (int offset = -2; offset <= length + 2; ++offset) {
        SCOPED_TRACE(Describe(text, offset, boundary, SegmentSide::At).toStdString());
        const TextSegment before = FindSegment(text, offset, boundary, SegmentSide::Before);
        const TextSegment at = FindSegment(text, offset, boundary, SegmentSide::At);
        const TextSegment after = FindSegment(text, offset, boundary, SegmentSide::After);
        for (const TextSegment& s : {before, at, after}) {
          EXPECT_LE(0, s.start);
          EXPECT_LE(s.start, s.end);
          EXPECT_LE(s.end, length);
        }
        if (offset >= 0 && offset < length) {
          EXPECT_LE(at.start, offset);
          EXPECT_LT(offset, at.end);
        }
        if (offset == length && length > 0) {
          EXPECT_EQ(at.end, length);
        }
        if (before.end > before.start) {
          EXPECT_EQ(before.end, at.start);
        }
        if (after.end > after.start) {
          EXPECT_EQ(after.start, at.end);
        }
      }
    }
  }
}

TEST(TextSegments, TheSegmentsOfEachKindPieceTheWholeTextTogether) {
  for (const char16_t* raw : kTexts) {
    const QString text = QString::fromUtf16(raw);
    const int length = static_cast<int>(text.size());
    for (const Boundary boundary : kEveryBoundary) {
      SCOPED_TRACE(Describe(text, 0, boundary, SegmentSide::At).toStdString());
      QString pieced;
      for (int offset = 0, steps = 0; offset < length && steps <= length; ++steps) {
        const TextSegment at = FindSegment(text, offset, boundary, SegmentSide::At);
        ASSERT_EQ(at.start, offset);
        ASSERT_GT(at.end, offset);
        pieced += text.mid(at.start, at.end - at.start);
        offset = at.end;
      }
      EXPECT_EQ(pieced, text);
    }
  }
}

}  // namespace
}  // namespace platform
