#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <stdexcept>

#include "HandlerGuard.h"
#include "QtMessageBoxes.h"
#include "ScriptedMessageBoxes.h"

namespace platform {
namespace {

TEST(ScriptedMessageBoxes, RecordsBoxesAndAnswersFromTheQueue) {
  ScriptedMessageBoxes boxes;
  boxes.QueueAnswers({BoxAnswer::Closed, BoxAnswer::No});
  EXPECT_FALSE(boxes.Information("first"));
  EXPECT_FALSE(boxes.FloppyQuestion("Insert floppy 2 into drive please..."));
  EXPECT_TRUE(boxes.Information("queue empty: OK"));
  EXPECT_TRUE(boxes.FloppyQuestion("queue empty: Yes"));
  boxes.Error("installation windows", "File access denied");

  ASSERT_EQ(boxes.Shown().size(), 5u);
  EXPECT_EQ(boxes.Shown()[1], (BoxRequest{BoxKind::FloppyQuestion, "Information",
                                          "Insert floppy 2 into drive please..."}));
  EXPECT_EQ(boxes.Shown()[4],
            (BoxRequest{BoxKind::Error, "installation windows", "File access denied."}));
}

TEST(ScriptedMessageBoxes, RunsTheOpenActionWhileTheBoxIsOpen) {
  ScriptedMessageBoxes boxes;
  int depthSeen = 0;
  boxes.WhileOpen([&](const BoxRequest&) { depthSeen = boxes.OpenCount(); });
  boxes.Information("x");
  EXPECT_EQ(depthSeen, 1);
  EXPECT_EQ(boxes.OpenCount(), 0);
}

TEST(RunHandler, ShowsAnEscapingErrorInTheErrorBoxAndStopsTheBody) {
  ScriptedMessageBoxes boxes;
  bool reachedEnd = false;
  RunHandler(boxes, "QUELIN4", [&] {
    throw std::runtime_error("Floating point overflow");
    reachedEnd = true;
  });
  EXPECT_FALSE(reachedEnd);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0], (BoxRequest{BoxKind::Error, "QUELIN4", "Floating point overflow."}));
}

void PressEscape(QMessageBox* box) {
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(box, &esc);
}

// The real dialog: answer it from inside its own modal loop.
BoxAnswer AnswerRealBox(const BoxRequest& request,
                        const std::function<void(QMessageBox*)>& answer) {
  QtMessageBoxes boxes;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    answer(box);
  });
  return boxes.Show(request);
}
BoxAnswer AnswerRealBox(BoxKind kind, const std::function<void(QMessageBox*)>& answer) {
  return AnswerRealBox({kind, "Information", "text"}, answer);
}

// Esc is an OK-only box's OK; only the title bar's close button closes it
// without OK.
TEST(QtMessageBoxes, EscapeIsTheOkOfAnOkOnlyBoxAndTheTitleBarClosesWithoutOk) {
  const auto pressOk = [](QMessageBox* b) { b->defaultButton()->click(); };
  const auto closeFromTitleBar = [](QMessageBox* b) { b->close(); };
  for (const BoxKind kind :
       {BoxKind::Information, BoxKind::Plain, BoxKind::System, BoxKind::Error}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(AnswerRealBox(kind, pressOk), BoxAnswer::Ok);
    EXPECT_EQ(AnswerRealBox(kind, PressEscape), BoxAnswer::Ok);
    EXPECT_EQ(AnswerRealBox(kind, closeFromTitleBar), BoxAnswer::Closed);
  }
  EXPECT_EQ(AnswerRealBox(BoxKind::FloppyQuestion, closeFromTitleBar), BoxAnswer::No);
}

// The scripted boxes answer a gesture as the real ones do.
TEST(ScriptedMessageBoxes, AnswersAGestureAsTheRealBoxDoes) {
  ScriptedMessageBoxes boxes;
  boxes.QueueReplies({BoxGesture::Escape, BoxGesture::TitleBarClose, BoxGesture::Escape,
                      BoxGesture::TitleBarClose, BoxAnswer::Closed});
  EXPECT_TRUE(boxes.Information("Esc"));
  EXPECT_FALSE(boxes.Information("title bar"));
  EXPECT_FALSE(boxes.FloppyQuestion("Esc"));
  EXPECT_FALSE(boxes.FloppyQuestion("title bar"));
  EXPECT_FALSE(boxes.Information("an answer as such"));
}

TEST(QtMessageBoxes, FloppyQuestionDefaultsToYesAndEscapeMeansNo) {
  EXPECT_EQ(AnswerRealBox(BoxKind::FloppyQuestion,
                          [](QMessageBox* b) {
                            EXPECT_EQ(b->defaultButton()->text(), "&Yes");
                            b->defaultButton()->click();
                          }),
            BoxAnswer::Yes);
  EXPECT_EQ(AnswerRealBox(BoxKind::FloppyQuestion, PressEscape), BoxAnswer::No);
}

TEST(QtMessageBoxes, ATextAskedForOnOneLineWidensTheBoxInsteadOfWrapping) {
  // Wider than the width at which a box starts to wrap its text.
  const QString text = QStringLiteral(
      "Quelin - program to calculate age and phase \u00A9 2026 the quelin developers, one line");
  struct Case {
    TextLines lines;
    bool oneLine;
  };
  for (const Case& c : {Case{TextLines::One, true}, Case{TextLines::Wrapped, false}}) {
    SCOPED_TRACE(c.oneLine);
    int shownLines = 0;
    AnswerRealBox({BoxKind::Information, "Information", text, c.lines}, [&](QMessageBox* box) {
      const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
      ASSERT_NE(label, nullptr);
      shownLines = label->height() / label->fontMetrics().lineSpacing();
      EXPECT_LE(box->frameGeometry().width(), box->screen()->availableGeometry().width());
      box->defaultButton()->click();
    });
    EXPECT_EQ(shownLines == 1, c.oneLine) << shownLines;
  }
}

// The second installer's box has no window of its own under it, while the
// first installer's window stays on top: the box must stay above every window.
TEST(QtMessageBoxes, ABoxWithoutAnOwnerIsShownTopMostWithItsWholeCaption) {
  const QString caption = QStringLiteral("Installation sous Windows");
  QtMessageBoxes boxes;
  bool checked = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_GT(box->width(), QFontMetrics(box->font()).horizontalAdvance(caption) + 100);
    checked = true;
    box->defaultButton()->click();
  });
  boxes.System(caption, QStringLiteral("Application déja active !!!"));
  EXPECT_TRUE(checked);
}

TEST(QtMessageBoxes, ABoxStaysOnTopOnlyAboveATopMostOwner) {
  for (const bool ownerOnTop : {false, true}) {
    QWidget owner;
    owner.setWindowFlag(Qt::WindowStaysOnTopHint, ownerOnTop);
    owner.show();
    QtMessageBoxes boxes(&owner);
    bool onTop = !ownerOnTop;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      box->defaultButton()->click();
    });
    boxes.Information(QStringLiteral("text"));
    EXPECT_EQ(onTop, ownerOnTop);
  }
}

}  // namespace
}  // namespace platform

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
