#include "ReaderText.h"

#include <algorithm>

#include "TextSegments.h"

namespace platform {
namespace {

constexpr int kEndOffset = -1;
constexpr int kCaretOffset = -2;

QString Segment(const QString& text, int offset, int caret, QAccessible::TextBoundaryType boundary,
                SegmentSide side, int* startOffset, int* endOffset) {
  if (offset == kEndOffset) offset = static_cast<int>(text.size());
  if (offset == kCaretOffset) offset = caret;
  const TextSegment segment = FindSegment(text, offset, boundary, side);
  *startOffset = segment.start;
  *endOffset = segment.end;
  return text.mid(segment.start, segment.end - segment.start);
}

}  // namespace

QString ReaderText::text(int startOffset, int endOffset) const {
  const QString whole = ReaderString();
  const qsizetype start = std::clamp<qsizetype>(startOffset, 0, whole.size());
  const qsizetype end =
      endOffset < 0 ? whole.size() : std::clamp<qsizetype>(endOffset, 0, whole.size());
  return whole.mid(start, std::max<qsizetype>(end - start, 0));
}

int ReaderText::characterCount() const {
  return static_cast<int>(ReaderString().size());
}

QString ReaderText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                     int* startOffset, int* endOffset) const {
  return Segment(ReaderString(), offset, cursorPosition(), boundary, SegmentSide::Before,
                 startOffset, endOffset);
}

QString ReaderText::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                 int* startOffset, int* endOffset) const {
  return Segment(ReaderString(), offset, cursorPosition(), boundary, SegmentSide::At, startOffset,
                 endOffset);
}

QString ReaderText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                    int* startOffset, int* endOffset) const {
  return Segment(ReaderString(), offset, cursorPosition(), boundary, SegmentSide::After,
                 startOffset, endOffset);
}

QString ReaderText::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

}  // namespace platform
