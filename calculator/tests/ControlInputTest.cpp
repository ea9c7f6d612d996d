// The tick host's commands: lines split and bounded as they come, each
// "tick" run from the event loop (inside an open box's loop too), anything
// else refused with its reason.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ControlInput.h"
#include "ControlLines.h"
#include "FileDescriptor.h"
#include "FormFixture.h"
#include "WalkClock.h"

namespace quelin4 {
namespace {

// A bound that catches a hang; the pipe's bytes are there at once.
constexpr int kHangMs = 5000;

TEST(ControlLinesTest, SplitsLinesAsTheBytesCome) {
  ControlLines lines;
  std::vector<std::string> taken;
  ASSERT_TRUE(lines.Take("ti", taken).ok());
  EXPECT_TRUE(taken.empty());
  EXPECT_TRUE(lines.InsideLine());
  ASSERT_TRUE(lines.Take("ck\n\ntick\nti", taken).ok());
  EXPECT_EQ(taken, (std::vector<std::string>{"tick", "", "tick"}));
  ASSERT_TRUE(lines.Take("ck\n", taken).ok());
  EXPECT_EQ(taken.back(), "tick");
  EXPECT_FALSE(lines.InsideLine());
}

TEST(ControlLinesTest, ALineLongerThanTheBoundEndsTheTaking) {
  ControlLines lines;
  std::vector<std::string> taken;
  const std::string longest(ControlLines::kMaxLineBytes, 'x');
  ASSERT_TRUE(lines.Take(longest + "\n" + longest.substr(1), taken).ok());
  EXPECT_EQ(taken, std::vector<std::string>{longest});
  const quelin::Status<> overrun = lines.Take("yy", taken);
  ASSERT_FALSE(overrun.ok());
  EXPECT_EQ(overrun.error().message, "a line of more than 64 bytes");
  EXPECT_FALSE(lines.Take("\ntick\n", taken).ok());
  EXPECT_EQ(taken.size(), 1u);
}

class ControlInputTest : public FormFixture {
 protected:
  ControlInputTest() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    readEnd_.reset(ends[0]);
    writeEnd_.reset(ends[1]);
    input_.emplace(
        readEnd_.get(), clock_, [this](const std::string& why) { refused_ = why; }, nullptr);
    SetFields("1990", "1", "", "");
    form.Button1Click();
  }
  void Write(const std::string& bytes) {
    ASSERT_EQ(::write(writeEnd_.get(), bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriteEnd() { writeEnd_.reset(); }
  bool WaitForDayAndTime(const QString& day, const QString& time) {
    const std::array<QString, 2> wanted{day, time};
    return QTest::qWaitFor([&] { return DayAndTime() == wanted; }, kHangMs);
  }
  std::optional<std::string> WaitForRefusal() {
    if (!QTest::qWaitFor([&] { return refused_.has_value(); }, kHangMs)) return std::nullopt;
    return refused_;
  }

 private:
  quelin::FileDescriptor readEnd_;
  quelin::FileDescriptor writeEnd_;
  WalkClock clock_{form};
  std::optional<std::string> refused_;
  std::optional<ControlInput> input_;
};

TEST_F(ControlInputTest, EachTickLineStepsTheWalkInTurn) {
  Write("tick\n");
  EXPECT_TRUE(WaitForDayAndTime("1", "0"));
  Write("ti");
  Write("ck\ntick\ntick\n");
  EXPECT_TRUE(WaitForDayAndTime("1", "3"));
}

TEST_F(ControlInputTest, ATickWrittenUnderABoxRunsInsideItsLoop) {
  bool steppedUnderTheBox = false;
  boxes.WhileOpen([&](const platform::BoxRequest&) {
    Write("tick\n");
    steppedUnderTheBox = WaitForDayAndTime("1", "0");
  });
  form.About1Click();
  boxes.WhileOpen(nullptr);
  EXPECT_TRUE(steppedUnderTheBox);
  EXPECT_EQ(BoxTexts(), std::vector<QString>{kAboutText});
}

TEST_F(ControlInputTest, ALineThatIsNoCommandIsRefused) {
  Write("tick\ntock\ntick\n");
  EXPECT_EQ(WaitForRefusal(), "\"tock\" is no command; the one command is \"tick\"");
  QCoreApplication::processEvents();                            // what was queued after it
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"1", "0"}));  // the tick before it only
}

TEST_F(ControlInputTest, ALineLongerThanACommandIsRefused) {
  Write("tick\n" + std::string(ControlLines::kMaxLineBytes + 1, 'x'));
  EXPECT_EQ(WaitForRefusal(), "the commands hold a line of more than 64 bytes");
  EXPECT_TRUE(WaitForDayAndTime("1", "0"));  // the line before it
}

TEST_F(ControlInputTest, InputEndingInsideALineIsRefused) {
  Write("tick\ntick");
  CloseWriteEnd();
  EXPECT_EQ(WaitForRefusal(), "the commands ended inside a line");
  EXPECT_TRUE(WaitForDayAndTime("1", "0"));  // the line before it
}

}  // namespace
}  // namespace quelin4
