// Auto-time mode: switching on and off, the hourly tick, the month-end stop,
// the boxes of a tick and ticks that fall due under an open box.
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "FormFixture.h"
#include "ResultText.h"
#include "TAbFlashTimer.h"
#include "TAbMiniTrend.h"

namespace quelin4 {
namespace {

// Names the three states of the mode. Both timers are on while it runs and off otherwise, so the
// enable button tells the other two apart: still greyed after a month-end stop, pressable once the
// mode is off. A half-switched form, such as one with a single timer left on, fits none of them.
class AutoTime : public FormFixture {
 protected:
  bool Running() const {
    return form.Timer2->isActive() && form.AbFlashTimer1->Enabled() && !form.Button1->isEnabled();
  }
  bool StoppedAtMonthEnd() const {
    return !form.Timer2->isActive() && !form.AbFlashTimer1->Enabled() && !form.Button1->isEnabled();
  }
  bool Off() const {
    return !form.Timer2->isActive() && !form.AbFlashTimer1->Enabled() && form.Button1->isEnabled();
  }
  // Ticks until the mode stops itself; the number of ticks, or -1 past `limit`.
  int TickUntilStopped(int limit) {
    // The handler is called directly, so a whole month passes without waiting for the timer. The
    // check follows the call, so the tick that stops the mode is counted. The callers pass 800,
    // above the 721 ticks of a 31-day month.
    for (int ticks = 1; ticks <= limit; ++ticks) {
      form.Timer2Timer();
      if (!form.Timer2->isActive()) return ticks;
    }
    return -1;
  }
};

TEST_F(AutoTime, SwitchingOnResetsDayAndTimeAndEmptiesTheLabels) {
  SetFields("1990", "1", "1", "0");
  form.BitBtn1Click();
  ASSERT_FALSE(form.Label1->text().isEmpty());
  form.Edit3->setText("17");
  form.Edit4->setText("5.5");
  form.Button1->click();
  // Day 0 at hour 24 stands just before the month: the first tick's step to hour 25 passes
  // midnight, which sets the hour to 0 and raises the day to 1.
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"0", "24"}));
  EXPECT_EQ(form.Edit1->text(), "1990");
  EXPECT_EQ(form.Edit2->text(), "1");
  EXPECT_EQ(Labels(), (std::array<QString, 4>{}));
  EXPECT_TRUE(Running());
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(AutoTime, SwitchingOnNeedsYearAndMonthTexts) {
  struct Case {
    QString year, month;
    bool switchesOn;
  };
  // An empty text refuses the switch-on, while a blank counts as text. What the text means as a
  // number plays no part here: x is accepted as a year and no box appears.
  for (const Case& c : std::vector<Case>{{"", "1", false},
                                         {"1990", "", false},
                                         {"", "", false},
                                         {" ", " ", true},
                                         {"x", "1", true}}) {
    SCOPED_TRACE(c.year.toStdString() + "|" + c.month.toStdString());
    form.Button2Click();
    SetFields(c.year, c.month, "7", "3");
    form.Button1Click();
    EXPECT_EQ(Running(), c.switchesOn);
    EXPECT_EQ(DayAndTime(), c.switchesOn ? (std::array<QString, 2>{"0", "24"})
                                         : (std::array<QString, 2>{"7", "3"}));
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(AutoTime, FirstTickShowsDayOneAtMidnightAndFeedsTheChart) {
  SetFields("1990", "1", "", "");
  form.Button1Click();
  form.Timer2Timer();
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"1", "0"}));
  EXPECT_EQ(Labels(), (std::array<QString, 4>{"    3.60", "   15.43", "   21.90", "  -11.99"}));
  const ephemeris::TLunarResult expected = ephemeris::ComputeLunarPosition({1990, 1, 1, 0}).value();
  EXPECT_EQ(form.AbMiniTrend1->ValueCh1(), static_cast<float>(expected.Age));
  EXPECT_EQ(form.AbMiniTrend1->ValueCh2(), static_cast<float>(expected.Phase));
  EXPECT_TRUE(Running());
  EXPECT_TRUE(boxes.Shown().empty());

  form.Edit4->setText("23");
  form.Timer2Timer();
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"2", "0"}));
  const ephemeris::TLunarResult nextDay = ephemeris::ComputeLunarPosition({1990, 1, 2, 0}).value();
  EXPECT_EQ(form.Label1->text().toStdString(), ephemeris::FormatResult(nextDay.Age));
}

TEST_F(AutoTime, StopsAtTheMonthsLastDayAtMidnight) {
  struct Case {
    QString year, month;
    int ticks;
    QString lastDay;
  };
  // The count is one tick to reach day 1 at hour 0 plus 24 for each further day: January gives 1 +
  // 30 * 24 = 721, a 30-day month 1 + 29 * 24 = 697. February gives 1 + 27 * 24 = 649, as the walk
  // ends on the 28th even in the leap year 2000.
  for (const Case& c : std::vector<Case>{{"1990", "1", 721, "31"},
                                         {"1990", "4", 697, "30"},
                                         {"2000", "2", 649, "28"},
                                         {"2023", "11", 697, "30"}}) {
    SCOPED_TRACE(c.year.toStdString() + "-" + c.month.toStdString());
    form.Button2Click();
    SetFields(c.year, c.month, "", "");
    form.Button1Click();
    EXPECT_EQ(TickUntilStopped(800), c.ticks);
    EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{c.lastDay, "0"}));
    EXPECT_TRUE(StoppedAtMonthEnd());
    const ephemeris::TLunarResult last =
        ephemeris::ComputeLunarPosition(
            {c.year.toDouble(), c.month.toDouble(), c.lastDay.toDouble(), 0})
            .value();
    EXPECT_EQ(form.Label2->text().toStdString(), ephemeris::FormatResult(last.Phase));
    EXPECT_EQ(form.AbMiniTrend1->ValueCh1(), static_cast<float>(last.Age));
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(AutoTime, AfterTheStopEnableStaysGreyedUntilDisableAndTheChartStandsStill) {
  SetFields("1990", "4", "", "");
  form.Button1Click();
  ASSERT_EQ(TickUntilStopped(800), 697);
  const std::size_t drawn = form.AbMiniTrend1->Samples().Size();
  const std::array<QString, 4> labels = Labels();
  // The flash handler is called by hand although its timer is disabled; it must add no sample, or
  // the chart would move on after the stop.
  form.AbFlashTimer1->Flash();
  form.Button1->click();  // greyed: no effect
  EXPECT_EQ(form.AbMiniTrend1->Samples().Size(), drawn);
  EXPECT_EQ(Labels(), labels);
  EXPECT_TRUE(StoppedAtMonthEnd());

  form.Button2->click();
  EXPECT_TRUE(Off());
  EXPECT_EQ(Labels(), labels);
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"30", "0"}));
  form.Button1->click();
  EXPECT_TRUE(Running());
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"0", "24"}));
}

TEST_F(AutoTime, DisableWhileOffChangesNothingAndWhileRunningKeepsTheContents) {
  form.Button2Click();
  EXPECT_TRUE(Off());
  SetFields("1990", "1", "", "");
  form.Button1Click();
  form.Timer2Timer();
  form.Button2Click();
  EXPECT_TRUE(Off());
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"1", "0"}));
  EXPECT_EQ(form.Label1->text(), "    3.60");
}

TEST_F(AutoTime, OutOfRangeYearShowsItsBoxEveryTickAndStillStops) {
  SetFields("1500", "1", "", "");
  form.Button1Click();
  // The fields are stepped before the year is checked, and the stop depends on the day reached
  // rather than on a result. So the walk takes the same 721 ticks as a good January, with a box at
  // each, the stopping tick included. No reply is queued, so the boxes get OK, which ends the tick
  // before labels or chart are written.
  EXPECT_EQ(TickUntilStopped(800), 721);
  EXPECT_EQ(BoxTexts(), std::vector<QString>(721, kYearMessage));
  EXPECT_EQ(Labels(), (std::array<QString, 4>{}));
  EXPECT_EQ(form.AbMiniTrend1->ValueCh1(), 0.0f);
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"31", "0"}));
  EXPECT_TRUE(StoppedAtMonthEnd());
}

TEST_F(AutoTime, EditedFieldsStepOnFromWhatIsTyped) {
  struct Tick {
    QString day, time;
    std::vector<QString> boxes;
    std::vector<Reply> answers = {};  // OK when none is given
    bool running = true;
  };
  struct Case {
    const char* name;
    QString month, day, time;
    std::vector<Tick> ticks;
  };
  const std::vector<QString> none;
  // A tick adds 1 to the time. Below 24 the sum is kept, so 12.5 becomes 13.5 and -5 becomes -4;
  // from 24 on the time turns to 0 and the day goes up by 1, so 23.5 on day 5 gives day 6 at 0 and
  // the half hour is lost. An empty field counts as 0. The stop is looked for at a rollover and
  // needs an exact day: 30.5 becomes 31.5 and passes 31 by. February's walk runs on from 29 to 30
  // but ends at 31.
  const std::vector<Case> cases = {
      {"time 12", "1", "5", "12", {{"5", "13", none}}},
      {"time -5",
       "1",
       "5",
       "-5",
       {{"5", "-4", {kTimeMessage}},
        {"5", "-3", {kTimeMessage}},
        {"5", "-2", {kTimeMessage}},
        {"5", "-1", {kTimeMessage}},
        {"5", "0", none},
        {"5", "1", none}}},
      {"fractional time", "1", "5", "12.5", {{"5", "13.5", none}, {"5", "14.5", none}}},
      {"fraction dropped at the rollover", "1", "5", "23.5", {{"6", "0", none}, {"6", "1", none}}},
      {"emptied time restarts at hour 1", "1", "5", "", {{"5", "1", none}}},
      {"emptied day fails until the rollover",
       "1",
       "",
       "22",
       {{"", "23", {kDayMessage}}, {"1", "0", none}, {"1", "1", none}}},
      {"February 29 computes, 30 fails",
       "2",
       "29",
       "22",
       {{"29", "23", none}, {"30", "0", {kFebruaryMessage}}, {"30", "1", {kFebruaryMessage}}}},
      {"day 31.5 in January fails and never stops",
       "1",
       "30.5",
       "23",
       {{"31.5", "0", {kDayMessage}}, {"31.5", "1", {kDayMessage}}}},
      {"day 31 typed: no stop without a rollover",
       "1",
       "31",
       "5",
       {{"31", "6", none}, {"31", "7", none}}},
      {"February 31 stops the mode and still shows its box",
       "2",
       "30",
       "23",
       {{"31", "0", {kFebruaryMessage}, {}, false}}},
      {"a box closed without OK goes on and computes",
       "2",
       "30",
       "5",
       {{"30", "6", {kFebruaryMessage}, {BoxAnswer::Closed}},
        {"30", "7", {kFebruaryMessage}, {BoxAnswer::Ok}}}},
      {"Esc is the box's OK; the title bar's close goes on",
       "2",
       "30",
       "5",
       {{"30", "6", {kFebruaryMessage}, {BoxGesture::Escape}},
        {"30", "7", {kFebruaryMessage}, {BoxGesture::TitleBarClose}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.Button2Click();
    SetFields("1990", c.month, "", "");
    form.Button1Click();
    // Typed after the switch-on, which would otherwise overwrite both with 0 and 24.
    form.Edit3->setText(c.day);
    form.Edit4->setText(c.time);
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      SCOPED_TRACE(i);
      const Tick& tick = c.ticks[i];
      boxes.Clear();
      form.AbMiniTrend1->SetValueCh2(-1);  // no illuminated fraction is negative
      boxes.QueueReplies(tick.answers);
      const std::array<QString, 4> before = Labels();
      form.Timer2Timer();
      EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{tick.day, tick.time}));
      EXPECT_EQ(BoxTexts(), tick.boxes);
      EXPECT_EQ(Running(), tick.running);
      EXPECT_EQ(StoppedAtMonthEnd(), !tick.running);
      // A tick reaches the computation when each of its boxes was closed without OK. No box and no
      // answers give 0 == 0, so it computes; one box with no queued answer gives 0 against 1, and
      // one with Closed gives 1 against 1. Escape counts as OK and so blocks it. The cast gives
      // the unsigned size the signed type count_if returns.
      const bool computes = std::ranges::count_if(tick.answers, ClosesWithoutOk) ==
                            static_cast<std::ptrdiff_t>(tick.boxes.size());
      if (computes) {
        const ephemeris::TLunarResult r =
            ephemeris::ComputeLunarPosition(
                {1990, c.month.toDouble(), tick.day.toDouble(), tick.time.toDouble()})
                .value();
        EXPECT_EQ(form.Label4->text().toStdString(), ephemeris::FormatResult(r.Declination));
        EXPECT_EQ(form.AbMiniTrend1->ValueCh2(), static_cast<float>(r.Phase));
      } else {
        EXPECT_EQ(Labels(), before);
        EXPECT_EQ(form.AbMiniTrend1->ValueCh2(), -1.0f);
      }
    }
  }
}

TEST_F(AutoTime, AnErrorInATickIsShownAndTheModeStaysOn) {
  SetFields("1990", "1", "", "");
  form.Button1Click();
  form.Timer2Timer();
  form.Edit4->setText("1e39");
  // Two ticks, so that the second shows the error did not leave the handler blocked.
  for (int tick = 0; tick < 2; ++tick) form.Timer2Timer();
  ASSERT_EQ(boxes.Shown().size(), 2u);
  for (const platform::BoxRequest& box : boxes.Shown()) {
    EXPECT_EQ(box.kind, platform::BoxKind::Error);
    EXPECT_EQ(box.caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(box.text, "Floating point overflow.");
  }
  // The reading fails before anything is stepped or written.
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"1", "1e39"}));
  EXPECT_TRUE(Running());
  EXPECT_EQ(form.Label1->text(), "    3.60");
}

TEST_F(AutoTime, ValuesJustUnderTheFieldsLimitAreWrittenSoThatTheNextTickReadsThem) {
  struct Case {
    QString day, time;
    std::array<QString, 2> written;
    QString message;
  };
  // A double near 1.7e38 cannot hold a change of 1, so the step leaves the huge number as it was:
  // the day stays the same though hour 23 rolled over to 0, and the huge negative time does not
  // move. Both still fail their checks at the second tick, which gives the same message twice.
  const std::vector<Case> cases = {
      {"1.701411834603915e38", "23", {"1.701411834603915e+38", "0"}, kDayMessage},
      {"5", "-1.701411834603915e38", {"5", "-1.701411834603915e+38"}, kTimeMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day.toStdString() + " " + c.time.toStdString());
    form.Button2Click();
    SetFields("1990", "1", "", "");
    form.Button1Click();
    form.Edit3->setText(c.day);
    form.Edit4->setText(c.time);
    boxes.Clear();
    form.Timer2Timer();
    EXPECT_EQ(DayAndTime(), c.written);
    form.Timer2Timer();  // reads what the first tick wrote: no overflow
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{c.message, c.message}));
    // Compares the numbers rather than the texts, as the form writes e+38 where the case has e38.
    // The written digits must read back to the very value typed; a text cut to ten digits,
    // 1.701411835e+38, would not.
    EXPECT_EQ(ephemeris::ReadCalendarField(form.Edit3->text().toStdString()).value(),
              ephemeris::ReadCalendarField(c.day.toStdString()).value());
  }
}

TEST_F(AutoTime, ATickUnderTheWindowsOtherBoxesStepsAndShowsBeforeTheBoxCloses) {
  struct Case {
    const char* name;
    QString time;  // typed before the box opens
    std::function<void(TForm1&)> openBox;
    QString boxText;
    QString day, steppedTime;  // what the tick under the box shows
  };
  const std::vector<Case> cases = {
      {"Message", "5", [](TForm1& f) { f.Message1Click(); }, kUsageText, "3", "6"},
      {"About", "5", [](TForm1& f) { f.About1Click(); }, kAboutText, "3", "6"},
      // The command refuses 24.5; the tick rolls it over to the next day.
      {"a failed check of the calculate command", "24.5", [](TForm1& f) { f.BitBtn1Click(); },
       kTimeMessage, "4", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.Button2Click();
    SetFields("1990", "1", "", "");
    form.Button1Click();
    form.Edit3->setText("3");
    form.Edit4->setText(c.time);
    boxes.Clear();
    std::array<QString, 2> fieldsUnderTheBox;
    std::array<QString, 4> labelsUnderTheBox;
    float ageUnderTheBox = -1;
    // Plays the timer firing while the box is open. Fields, labels and chart are read inside the
    // callback, because after the box closes the handler that opened it carries on and could hide
    // what the tick alone did. The text check lets just the box under test start a tick.
    boxes.WhileOpen([&](const platform::BoxRequest& box) {
      if (box.text != c.boxText) return;
      form.Timer2Timer();
      fieldsUnderTheBox = DayAndTime();
      labelsUnderTheBox = Labels();
      ageUnderTheBox = form.AbMiniTrend1->ValueCh1();
    });
    c.openBox(form);
    // The callback refers to variables of this pass of the loop, so it is taken out before they go
    // out of scope.
    boxes.WhileOpen(nullptr);

    EXPECT_EQ(BoxTexts(), std::vector<QString>{c.boxText});
    EXPECT_EQ(fieldsUnderTheBox, (std::array<QString, 2>{c.day, c.steppedTime}));
    const ephemeris::TLunarResult expected =
        ephemeris::ComputeLunarPosition({1990, 1, c.day.toDouble(), c.steppedTime.toDouble()})
            .value();
    EXPECT_EQ(labelsUnderTheBox[0].toStdString(), ephemeris::FormatResult(expected.Age));
    EXPECT_EQ(labelsUnderTheBox[3].toStdString(), ephemeris::FormatResult(expected.Declination));
    EXPECT_EQ(ageUnderTheBox, static_cast<float>(expected.Age));
    EXPECT_EQ(Labels(), labelsUnderTheBox);  // the box's own handler ended without writing
    EXPECT_TRUE(Running());
  }
}

TEST_F(AutoTime, ATickDueUnderAnEarlierTicksBoxIsSkipped) {
  struct Case {
    const char* name;
    QString year, time;
    platform::BoxKind kind;
    QString boxText;
    std::array<QString, 2> fields;  // as the outer tick left them
  };
  // Time 5 moves to 6 once; a second step by the nested tick would give 7. The error case stays at
  // 1e39, as its reading fails before any step.
  const std::vector<Case> cases = {
      {"a failed check", "1500", "5", platform::BoxKind::Information, kYearMessage, {"3", "6"}},
      {"an error",
       "1990",
       "1e39",
       platform::BoxKind::Error,
       "Floating point overflow.",
       {"3", "1e39"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.Button2Click();
    SetFields(c.year, "1", "", "");
    form.Button1Click();
    form.Edit3->setText("3");
    form.Edit4->setText(c.time);
    boxes.Clear();
    int ticksUnderTheBox = 0;
    // The callback runs for each box that opens, so a nested tick that raised a box of its own
    // would call it again. One run and one box therefore show that the inner tick returned early.
    boxes.WhileOpen([&](const platform::BoxRequest&) {
      ++ticksUnderTheBox;
      form.Timer2Timer();
    });
    form.Timer2Timer();
    boxes.WhileOpen(nullptr);

    EXPECT_EQ(ticksUnderTheBox, 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].kind, c.kind);
    EXPECT_EQ(boxes.Shown()[0].text, c.boxText);
    EXPECT_EQ(DayAndTime(), c.fields);
    EXPECT_TRUE(Running());

    // Once the box is closed the walk goes on from the fields.
    form.Edit1->setText("1990");
    if (c.kind == platform::BoxKind::Error) form.Edit4->setText("6");
    form.Timer2Timer();
    EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"3", "7"}));
  }
}

TEST_F(AutoTime, UnderTheAboutBoxATicksOwnBoxStillHoldsTheTicksAfterIt) {
  SetFields("1500", "1", "", "");
  form.Button1Click();
  form.Edit3->setText("3");
  form.Edit4->setText("5");
  // One callback serves both boxes, so the tick handler is entered twice, yet the time moves only
  // from 5 to 6.
  boxes.WhileOpen([&](const platform::BoxRequest&) { form.Timer2Timer(); });
  form.About1Click();
  boxes.WhileOpen(nullptr);
  // The About box let one tick run; that tick's year box held the next one.
  EXPECT_EQ(BoxTexts(), (std::vector<QString>{kAboutText, kYearMessage}));
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"3", "6"}));
}

TEST_F(AutoTime, CalculateWhileRunningLeavesTimersAndChartAlone) {
  SetFields("1990", "1", "", "");
  form.Button1Click();
  form.Timer2Timer();
  const float age = form.AbMiniTrend1->ValueCh1();
  const std::size_t samples = form.AbMiniTrend1->Samples().Size();
  // A moment far from January 1990, so that a chart fed by the command would show a different age
  // and one sample more.
  SetFields("2004", "3", "21", "6");
  form.BitBtn1Click();
  EXPECT_EQ(form.Label1->text(), "   28.28");
  EXPECT_EQ(form.AbMiniTrend1->ValueCh1(), age);
  EXPECT_EQ(form.AbMiniTrend1->Samples().Size(), samples);
  EXPECT_TRUE(Running());
}

}  // namespace
}  // namespace quelin4
