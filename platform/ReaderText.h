// The text of a field or a label as a reader queries it: ranges cut to the
// text, every query of a character, word, sentence, line or paragraph
// answered at once from TextSegments (Qt's own answers, which every text a
// reader meets would otherwise inherit, can run for ever), and one run of
// attributes over the whole text (Qt 6.4's field gives each offset a run of
// no length, and Orca, which speaks a line run by run, leaves out its last
// character).
#pragma once

#include <QAccessible>
#include <QString>

namespace platform {

class ReaderText : public QAccessibleTextInterface {
 public:
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  // An offset of -1 is the end of the text and -2 the caret, as Qt's own
  // interfaces read them.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override;
  // No attributes of their own, from the start to the end.
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 protected:
  // The whole text as a reader is told it.
  virtual QString ReaderString() const = 0;
};

}  // namespace platform
