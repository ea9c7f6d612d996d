#include "TextSegments.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

bool EndsLine(QChar c, QChar next, bool paragraphsOnly) {
  if (c == u'\n' || c == QChar::ParagraphSeparator) return true;
  if (c == u'\r') return next != u'\n';  // CR LF ends its line after the LF
  return !paragraphsOnly && c == QChar::LineSeparator;
}

// Where each segment starts after the first, which starts at 0.
void AddLineStarts(const QString& text, bool paragraphsOnly, std::vector<int>& starts) {
  const int length = static_cast<int>(text.size());
  for (int i = 0; i + 1 < length; ++i) {
    if (EndsLine(text.at(i), text.at(i + 1), paragraphsOnly)) starts.push_back(i + 1);
  }
}

// The finder's boundaries inside the text, each once and in order (of a
// word, only its start): the walk ends at the text's end or wherever the
// finder stops moving on, so it takes at most one step a character.
void AddFinderStarts(const QString& text, QTextBoundaryFinder::BoundaryType type, bool wordStarts,
                     std::vector<int>& starts) {
  const qsizetype length = text.size();
  QTextBoundaryFinder finder(type, text);
  const bool wordAtStart = finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem);
  for (qsizetype position = finder.toNextBoundary(); position > starts.back() && position < length;
       position = finder.toNextBoundary()) {
    if (wordStarts && !finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)) {
      continue;
    }
    starts.push_back(static_cast<int>(position));
  }
  // What comes before the first word is that word's.
  if (wordStarts && !wordAtStart && starts.size() > 1) starts.erase(starts.begin() + 1);
}

std::vector<int> SegmentStarts(const QString& text, QAccessible::TextBoundaryType boundary) {
  std::vector<int> starts{0};
  switch (boundary) {
    case QAccessible::CharBoundary:
      AddFinderStarts(text, QTextBoundaryFinder::Grapheme, false, starts);
      break;
    case QAccessible::WordBoundary:
      AddFinderStarts(text, QTextBoundaryFinder::Word, true, starts);
      break;
    case QAccessible::SentenceBoundary:
      AddFinderStarts(text, QTextBoundaryFinder::Sentence, false, starts);
      break;
    case QAccessible::LineBoundary:
      AddLineStarts(text, false, starts);
      break;
    case QAccessible::ParagraphBoundary:
      AddLineStarts(text, true, starts);
      break;
    case QAccessible::NoBoundary:
      break;
  }
  return starts;
}

}  // namespace

TextSegment FindSegment(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                        SegmentSide side) {
  const int length = static_cast<int>(text.size());
  if (offset < 0) return {0, 0};
  if (offset > length) return {length, length};

  const std::vector<int> starts = SegmentStarts(text, boundary);
  const auto count = static_cast<int>(starts.size());
  const auto segment = [&](int index) -> TextSegment {
    if (index < 0) return {0, 0};
    if (index >= count) return {length, length};
    return {starts[index], index + 1 < count ? starts[index + 1] : length};
  };
  // The segment holding the offset; at the end no character is held, so the
  // index is one past the last character's.
  int index =
      static_cast<int>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
  if (offset == length && boundary == QAccessible::CharBoundary && length > 0) index = count;

  switch (side) {
    case SegmentSide::Before:
      return segment(index - 1);
    case SegmentSide::At:
      return segment(index);
    case SegmentSide::After:
      return segment(index + 1);
  }
  return {};
}

}  // namespace platform
