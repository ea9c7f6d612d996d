// The window during a run: painted as the copy goes on, deaf to clicks and
// keys until the run is over, the same native window throughout.
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <functional>

#include "Fixtures.h"
#include "InstallRun.h"

namespace install {
namespace {

using quelin::testing::ReadText;

namespace fs = std::filesystem;

// What the gauge showed each time it was painted.
struct GaugePaint {
  int value;
  QString status;
  bool secondFileInPlace;
};

class PaintWatcher final : public QObject {
 public:
  PaintWatcher(QWidget& watched, std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {
    watched.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) onPaint_();
    return false;
  }

 private:
  std::function<void()> onPaint_;
};

void PostClick(QWidget* widget) {
  const QPointF centre = QRectF(widget->rect()).center();
  const QPointF global = widget->mapToGlobal(centre);
  QCoreApplication::postEvent(
      widget, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      widget, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                              Qt::NoButton, Qt::NoModifier));
}

void PostKey(QWidget* widget, Qt::Key key, const QString& text = {}) {
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

class RunWindow : public InstallerFixture {
 protected:
  // Two plain files of several copy buffers each, copied in name order.
  void TwoLargeFiles() {
    Ini("[Install]\nDir=" + target.str() + "\n");
    Put("A.BIN", std::string(kFileBytes, 'a'));
    Put("B.BIN", std::string(kFileBytes, 'b'));
  }
  static constexpr std::size_t kCopyBufferBytes = 64 * 1024;
  static constexpr std::size_t kFileBytes = 5 * kCopyBufferBytes + 123;  // and a part buffer
};

TEST_F(RunWindow, ProgressOfTheFirstFileIsPaintedWhileTheRunGoesOn) {
  TwoLargeFiles();
  TForm1& f = Form();
  f.SetPaintInterval(std::chrono::milliseconds(0));  // paint at every copied buffer
  f.show();
  std::vector<GaugePaint> paints;
  PaintWatcher watcher(*f.Gauge1, [&] {
    paints.push_back({f.Gauge1->value(), f.Panel1->text(), fs::exists(Target("B.BIN"))});
  });
  f.CreateButton->click();
  ASSERT_EQ(f.Panel1->text(), "Installation successfully terminated !!");

  const QString firstCopied = QString::fromStdString(floppy.str() + "/A.BIN copied on Hard Drive");
  const auto afterFirst = std::find_if(paints.begin(), paints.end(), [&](const GaugePaint& p) {
    return p.status == firstCopied && !p.secondFileInPlace;
  });
  ASSERT_NE(afterFirst, paints.end()) << "the first file's progress was never painted";
  EXPECT_GT(afterFirst->value, 0);
  // Inside the first file the bar already moved, below the first file's share.
  EXPECT_TRUE(std::any_of(paints.begin(), afterFirst, [&](const GaugePaint& p) {
    return p.value > 0 && p.value < afterFirst->value && p.status.isEmpty();
  }));
  // It never ran back.
  for (std::size_t i = 1; i < paints.size(); ++i)
    EXPECT_GE(paints[i].value, paints[i - 1].value) << i;
}

TEST_F(RunWindow, BarDoesNotMoveInsideAFileWhoseShareItWillDrop) {
  Ini("[Install]\nDir=" + target.str() + "\n");
  // Larger than a copy buffer, and expands far beyond the floppy's used bytes:
  // its increment is dropped.
  constexpr std::size_t kExpandedBytes = 2000000;
  const std::string compressed = CompressedText(std::string(kExpandedBytes, 'a'), 'N');
  Put("A.BI_", compressed);
  // Within one copy buffer, so B's share shows at once; a sixth of the floppy or more.
  constexpr std::size_t kSmallFileBytes = 60000;
  ASSERT_LT(compressed.size(), 5 * kSmallFileBytes);
  Put("B", std::string(kSmallFileBytes, 'b'));
  conversation.startable = false;  // the run ends before success fills the bar
  TForm1& f = Form();
  f.SetPaintInterval(std::chrono::milliseconds(0));
  f.show();
  std::vector<int> values;
  PaintWatcher watcher(*f.Gauge1, [&] { values.push_back(f.Gauge1->value()); });
  f.CreateButton->click();
  ASSERT_FALSE(values.empty());
  // B's share was taken, and A's never showed: the bar went from 0 to B's share.
  const int final = f.Gauge1->value();
  EXPECT_GT(final, 0);
  EXPECT_LT(final, installer::kGaugeFull);
  for (int value : values) EXPECT_TRUE(value == 0 || value == final) << value;
}

TEST_F(RunWindow, AnsweredQuestionIsPaintedOverBeforeTheNextFloppyIsCopied) {
  Ini("[Install]\nDir=" + target.str() + "\nNumberOfFloppys=2\n");
  Put("DISK1", "one");
  TForm1& f = Form();
  f.show();
  int answered = 0;
  boxes.WhileOpen([&](const platform::BoxRequest&) {
    SwapFloppy();
    Put("DISK2", "two");
    ++answered;
  });
  // The whole window is painted again, not just the bar: the instruction text
  // stands where a box over the window would be.
  bool paintedBeforeSecondFloppy = false;
  PaintWatcher watcher(*f.Label2, [&] {
    if (answered == 1 && !fs::exists(Target("DISK2"))) paintedBeforeSecondFloppy = true;
  });
  f.CreateButton->click();
  ASSERT_EQ(answered, 1);
  EXPECT_TRUE(paintedBeforeSecondFloppy);
  EXPECT_EQ(ReadText(Target("DISK2")), "two");
}

TEST_F(RunWindow, ClicksAndKeysDuringTheRunAreDroppedNotKeptForLater) {
  TwoLargeFiles();
  TForm1& f = Form();
  f.SetPaintInterval(std::chrono::milliseconds(0));
  f.show();
  const QString typedDir = f.DirName->text();
  bool posted = false;
  PaintWatcher watcher(*f.Gauge1, [&] {
    if (posted || f.Gauge1->value() == 0) return;
    posted = true;
    PostClick(f.Button2);       // QUIT
    PostClick(f.CreateButton);  // INSTALL again
    PostKey(f.DirName, Qt::Key_X, QStringLiteral("x"));
    PostKey(&f, Qt::Key_Escape);
  });
  f.CreateButton->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(posted);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.Panel1->text(), "Installation successfully terminated !!");
  EXPECT_EQ(f.DirName->text(), typedDir + "/");
  EXPECT_EQ(conversation.commands.size(), 2u);  // one run: the group and its item

  // The same click once the run is over quits.
  PostClick(f.Button2);
  QCoreApplication::processEvents();
  EXPECT_FALSE(f.isVisible());
}

TEST_F(RunWindow, TopMostStateChangesOnTheSameNativeWindow) {
  Ini("[Install]\nDir=" + target.str() + "\nNumberOfFloppys=2\n");
  Put("DISK1", "one");
  TForm1& f = Form();
  f.show();
  const WId native = f.winId();
  std::vector<bool> topMostAtQuestion;
  boxes.WhileOpen([&](const platform::BoxRequest&) {
    EXPECT_EQ(f.winId(), native);
    EXPECT_TRUE(f.isVisible());
    topMostAtQuestion.push_back(f.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    SwapFloppy();
    Put("DISK2", "two");
  });
  f.CreateButton->click();
  EXPECT_EQ(topMostAtQuestion, std::vector<bool>{false});
  EXPECT_EQ(f.winId(), native);
  EXPECT_TRUE(f.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace install
