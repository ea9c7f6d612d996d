// The progress bar's frames, written out, on a clock the test moves; no
// terminal needed.
#include "ProgressBar.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using quelin::ProgressBar;
using quelin::RenderProgress;

TEST(ProgressBarTest, AFrameShowsTheBarThePercentageTheRowsAndTheTimeLeft) {
  EXPECT_EQ(RenderProgress(270000, 876600, 3.2, 10),
            "\r[###-------]  30%  270000 of 876600 rows, 0:03 left\033[K");
  EXPECT_EQ(RenderProgress(0, 100, 5000, 4), "\r[----]   0%  0 of 100 rows, 1:23:20 left\033[K");
  EXPECT_EQ(RenderProgress(100, 100, 0, 4), "\r[####] 100%  100 of 100 rows, 0:00 left\033[K");
  EXPECT_EQ(RenderProgress(1, 3, 61.4, 3), "\r[#--]  33%  1 of 3 rows, 1:01 left\033[K");
}

// A bar over a string, and the clock it reads.
struct Scripted {
  std::ostringstream terminal;
  double now = 100;
  ProgressBar bar{terminal, [this] { return now; }};
};

TEST(ProgressBarTest, ALongTableShowsFramesAFewTimesASecondAndClearsThemAtTheEnd) {
  Scripted s;
  s.now += 0.1;
  s.bar.RowsWritten(10, 1000);  // too early to tell the speed
  EXPECT_EQ(s.terminal.str(), "");
  s.now += 0.2;  // 0.3 s for 30 rows: 10 s in all, 9.7 s left
  s.bar.RowsWritten(30, 1000);
  EXPECT_EQ(s.terminal.str(),
            "\r[------------------------------]   3%  30 of 1000 rows, 0:10 left\033[K");
  s.terminal.str("");
  s.now += 0.1;  // too soon after the last frame
  s.bar.RowsWritten(40, 1000);
  EXPECT_EQ(s.terminal.str(), "");
  s.now += 0.2;  // 0.6 s for 60 rows: 9.4 s left
  s.bar.RowsWritten(60, 1000);
  EXPECT_EQ(s.terminal.str(),
            "\r[#-----------------------------]   6%  60 of 1000 rows, 0:09 left\033[K");
  s.terminal.str("");
  s.bar.Finished();
  EXPECT_EQ(s.terminal.str(), "\r\033[K");
}

TEST(ProgressBarTest, AShortTableShowsNothing) {
  Scripted s;
  s.now += 0.3;  // 0.3 s for 500 rows: 0.6 s in all
  s.bar.RowsWritten(500, 1000);
  s.now += 0.3;
  s.bar.RowsWritten(1000, 1000);
  s.bar.Finished();
  EXPECT_EQ(s.terminal.str(), "");
}

}  // namespace
