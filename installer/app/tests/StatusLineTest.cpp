// The status line: a text too long for it is cut in its middle, the whole
// text its tooltip and what a screen reader reads.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QFontMetrics>

#include "Fixtures.h"

namespace install {
namespace {

using StatusLineTest = InstallerFixture;

constexpr QChar kEllipsis = u'\u2026';

TEST_F(StatusLineTest, ALongTextKeepsItsBothEndsAndIsWholeInTheTooltipAndForAReader) {
  Ini("[Install]\n");
  StatusLine& line = *Form().Panel1;
  const QString copied = QStringLiteral(" copied on Hard Drive");
  const QString longPath =
      QStringLiteral("/media/jean-pierre/floppy/np/h2/md/jean-pi/QUELIN/lunar-calculator/ProgMan");
  struct Case {
    QString text;
    bool cut;
  };
  for (const Case& c :
       {Case{longPath + copied, true}, Case{"/media/floppy/QUELIN_" + copied, false},
        Case{"Installation successfully terminated !!", false}, Case{"", false}}) {
    SCOPED_TRACE(c.text.toStdString());
    line.ShowStatus(c.text);
    const QString shown = line.ShownText();
    EXPECT_EQ(line.text(), c.text);
    EXPECT_EQ(line.toolTip(), c.text);
    EXPECT_LT(line.fontMetrics().horizontalAdvance(shown), line.contentsRect().width());
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&line);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::StatusBar);
    EXPECT_EQ(reader->text(QAccessible::Name), c.text);
    if (!c.cut) {
      EXPECT_EQ(shown, c.text);
      continue;
    }
    // The file's name and what became of it stay; the path's middle goes.
    const qsizetype cut = shown.indexOf(kEllipsis);
    ASSERT_GT(cut, 0) << shown.toStdString();
    EXPECT_TRUE(c.text.startsWith(shown.left(cut)));
    EXPECT_TRUE(shown.endsWith("/ProgMan" + copied)) << shown.toStdString();
  }
}

TEST_F(StatusLineTest, KeepsItsLookRedBoldOnBlackCentred) {
  Ini("[Install]\n");
  const StatusLine& line = *Form().Panel1;
  EXPECT_EQ(line.palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(line.palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_TRUE(line.autoFillBackground());
  EXPECT_TRUE(line.font().bold());
  EXPECT_EQ(line.alignment(), Qt::AlignCenter);
}

}  // namespace
}  // namespace install
