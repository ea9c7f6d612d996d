// The tick host's clock: the walk's timers never time out by themselves, and
// a tick is one interval of Timer2 as the chart's beat and Timer2 run it.
#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

#include "FormFixture.h"
#include "LunarPosition.h"
#include "TAbFlashTimer.h"
#include "TAbMiniTrend.h"
#include "TrendSamples.h"
#include "WalkClock.h"

namespace quelin4 {
namespace {

constexpr std::uint64_t kBeatsPerTick = 5;  // Timer2's 5 s over the chart's 1 s step

class WalkClockTest : public FormFixture {
 protected:
  // What the timers' own time-outs would be: their timer events.
  void TimeOut(QTimer& timer) {
    QTimerEvent due(timer.timerId());
    QCoreApplication::sendEvent(&timer, &due);
  }
  // The beat is the flash timer's own; only its time-out is sent to it here.
  QTimer& Beat() { return const_cast<QTimer&>(form.AbFlashTimer1->Beat()); }
  std::uint64_t Recorded() const { return form.AbMiniTrend1->Samples().Recorded(); }
};

TEST_F(WalkClockTest, TheWalksTimersDoNotTimeOutByThemselves) {
  SetFields("1990", "1", "", "");
  form.Button1Click();
  ASSERT_TRUE(form.Timer2->isActive());
  ASSERT_TRUE(Beat().isActive());
  // Without the clock a time-out steps the walk and the chart.
  TimeOut(*form.Timer2);
  TimeOut(Beat());
  ASSERT_EQ(DayAndTime(), (std::array<QString, 2>{"1", "0"}));
  ASSERT_EQ(Recorded(), 2u);

  WalkClock clock(form);
  TimeOut(*form.Timer2);
  TimeOut(Beat());
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"1", "0"}));
  EXPECT_EQ(Recorded(), 2u);
  // The timers themselves run on, as the window set them.
  EXPECT_TRUE(form.Timer2->isActive());
  EXPECT_EQ(form.Timer2->interval(), 5000);
  EXPECT_TRUE(Beat().isActive());
}

TEST_F(WalkClockTest, ATickIsTheBeatsOfOneIntervalThenTimer2) {
  WalkClock clock(form);
  SetFields("1990", "1", "", "");
  form.Button1Click();
  ASSERT_EQ(Recorded(), 1u);  // the beat's first step, at once

  clock.Tick();
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"1", "0"}));
  EXPECT_EQ(Labels(), (std::array<QString, 4>{"    3.60", "   15.43", "   21.90", "  -11.99"}));
  // The beats came first: none of them recorded the tick's reading.
  EXPECT_EQ(Recorded(), 1 + kBeatsPerTick);
  EXPECT_EQ(form.AbMiniTrend1->Samples().Newest().reading, 0u);

  clock.Tick();
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"1", "1"}));
  EXPECT_EQ(Recorded(), 1 + 2 * kBeatsPerTick);
  const ephemeris::TLunarResult first = ephemeris::ComputeLunarPosition({1990, 1, 1, 0}).value();
  EXPECT_EQ(form.AbMiniTrend1->Samples().Newest(),
            (TrendSample{static_cast<float>(first.Age), static_cast<float>(first.Phase), 1}));
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(WalkClockTest, ATickDoesNothingWhileTheWalkIsOffOrStopped) {
  WalkClock clock(form);
  SetFields("1990", "1", "7", "3");
  clock.Tick();  // never switched on
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"7", "3"}));
  EXPECT_EQ(Recorded(), 0u);

  form.Button1Click();
  clock.Tick();
  form.Button2Click();
  const std::uint64_t recorded = Recorded();
  clock.Tick();
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"1", "0"}));
  EXPECT_EQ(Recorded(), recorded);

  // Stopped at the month's end: day 31 at 0 h, 721 ticks on.
  form.Button1Click();
  for (int tick = 0; tick < 721; ++tick) clock.Tick();
  ASSERT_EQ(DayAndTime(), (std::array<QString, 2>{"31", "0"}));
  ASSERT_FALSE(form.Timer2->isActive());
  const std::uint64_t atTheEnd = Recorded();
  clock.Tick();
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"31", "0"}));
  EXPECT_EQ(Recorded(), atTheEnd);
}

}  // namespace
}  // namespace quelin4
