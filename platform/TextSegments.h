// How a reader's text queries cut a text into characters, words, sentences,
// lines and paragraphs. Every offset is answered at once and every answer
// lies inside the text: Qt 6.4's own cutting runs for ever at a text's end.
#pragma once

#include <QAccessible>
#include <QString>

namespace platform {

// [start, end), counted in UTF-16 units as Qt's and AT-SPI's offsets are.
struct TextSegment {
  int start = 0;
  int end = 0;
  bool operator==(const TextSegment&) const = default;
};

enum class SegmentSide { Before, At, After };

// The segment of the kind `boundary` that holds `offset` (At), or the one
// just before or after that one. A word runs from its first character to the
// next word's, so the blanks and marks after it are its own (and those before
// the first word are the first word's); a line or a paragraph ends after its
// line break; NoBoundary is the whole text. A character is one as the reader
// sees it (a letter with its accents, a pair of surrogates). The end of the
// text lies in the last segment, except for a character, of which there is
// none there. Where there is no segment (an offset outside the text, or
// nothing on the side asked for) the answer is empty, at the nearer end.
TextSegment FindSegment(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                        SegmentSide side);

}  // namespace platform
