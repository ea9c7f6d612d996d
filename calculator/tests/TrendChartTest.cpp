// The strip chart and its flash timer: settings, recording only while the
// flash timer runs, the value pictures, and a drawn chart that shows both traces.
#include <QImage>

#include "ChartValueFormat.h"
#include "FormFixture.h"
#include "TAbFlashTimer.h"
#include "TAbMiniTrend.h"
#include "TrendSamples.h"

namespace quelin4 {
namespace {

using TrendChart = FormFixture;

TEST_F(TrendChart, CarriesTheWindowsSettings) {
  const TAbMiniTrend& chart = *form.AbMiniTrend1;
  EXPECT_EQ(chart.Caption(), "age/phase");
  EXPECT_EQ(chart.SignalSettingsCh1().Name1, "age");
  EXPECT_EQ(chart.SignalSettingsCh1().Name2, "days");
  EXPECT_EQ(chart.SignalSettingsCh1().ValueFormat, "##0");
  EXPECT_EQ(chart.SignalSettingsCh1().ValueTo, 28);
  EXPECT_EQ(chart.SignalSettingsCh2().Name1, "phase");
  EXPECT_EQ(chart.SignalSettingsCh2().Name2, "(illum.)");
  EXPECT_EQ(chart.SignalSettingsCh2().ValueUnit, "%");
  EXPECT_EQ(chart.SignalSettingsCh2().ValueTo, 100);
  EXPECT_EQ(chart.TimeScale(), 10);
  EXPECT_EQ(chart.Options(), 0x1FFu);  // all nine
  EXPECT_EQ(chart.ValueCh1(), 0.0f);
  EXPECT_EQ(chart.ValueCh2(), 0.0f);
  EXPECT_EQ(form.AbFlashTimer1->Beat().interval(), 0);  // not started yet
}

TEST_F(TrendChart, RecordsOnlyWhileTheFlashTimerIsEnabled) {
  TAbMiniTrend& chart = *form.AbMiniTrend1;
  TAbFlashTimer& flash = *form.AbFlashTimer1;
  chart.SetValueCh1(3.5f);
  flash.Flash();
  EXPECT_EQ(chart.Samples().Size(), 0u);

  flash.SetEnabled(true);  // starts at once
  EXPECT_TRUE(flash.Beat().isActive());
  EXPECT_EQ(flash.Beat().interval(), 1000);  // TimeScale 10 tenths of a second per step
  ASSERT_EQ(chart.Samples().Size(), 1u);
  EXPECT_EQ(chart.Samples().Newest(), (TrendSample{3.5f, 0.0f, 1}));

  chart.SetValueCh2(50.0f);  // only the current value, of a second reading
  EXPECT_EQ(chart.Samples().Size(), 1u);
  flash.Flash();
  flash.Flash();
  ASSERT_EQ(chart.Samples().Size(), 3u);
  EXPECT_EQ(chart.Samples().Newest(), (TrendSample{3.5f, 50.0f, 2}));

  flash.SetEnabled(false);
  EXPECT_FALSE(flash.Beat().isActive());
  chart.SetValueCh1(9.0f);
  flash.Flash();
  EXPECT_EQ(chart.Samples().Size(), 3u);
  EXPECT_EQ(chart.Samples().At(0), (TrendSample{3.5f, 0.0f, 1}));
}

TEST_F(TrendChart, ShowsANewValueOnlyWhenTheTimeAxisSteps) {
  TAbMiniTrend& chart = *form.AbMiniTrend1;
  TAbFlashTimer& flash = *form.AbFlashTimer1;
  const QImage atStart = chart.grab().toImage();
  chart.SetValueCh1(14);
  chart.SetValueCh2(80);
  EXPECT_EQ(chart.grab().toImage(), atStart);  // off: stands still, readout included

  flash.SetEnabled(true);
  const QImage stepped = chart.grab().toImage();
  EXPECT_NE(stepped, atStart);
  chart.SetValueCh1(3);
  chart.SetValueCh2(10);
  EXPECT_EQ(chart.grab().toImage(), stepped);  // drawn from the next step on

  flash.SetEnabled(false);  // as at the month-end stop: the values come after
  const QImage stopped = chart.grab().toImage();
  chart.SetValueCh1(27);
  chart.SetValueCh2(95);
  EXPECT_EQ(chart.grab().toImage(), stopped);
}

TEST_F(TrendChart, AutoTimeRunsTheTimeAxisAndStopsIt) {
  SetFields("1990", "1", "", "");
  form.Button1Click();
  EXPECT_TRUE(form.AbFlashTimer1->Enabled());
  form.Timer2Timer();
  form.AbFlashTimer1->Flash();
  EXPECT_FLOAT_EQ(form.AbMiniTrend1->Samples().Newest().ch1,
                  static_cast<float>(ephemeris::ComputeLunarPosition({1990, 1, 1, 0}).value().Age));
  form.Button2Click();
  const std::size_t kept = form.AbMiniTrend1->Samples().Size();
  form.AbFlashTimer1->Flash();
  EXPECT_EQ(form.AbMiniTrend1->Samples().Size(), kept);
}

TEST(TrendSamples, KeepsTheNewestReadingsOldestFirst) {
  TrendSamples samples(3);
  for (int i = 1; i <= 5; ++i) samples.Record({static_cast<float>(i), 0});
  ASSERT_EQ(samples.Size(), 3u);
  EXPECT_EQ(samples.Recorded(), 5u);
  EXPECT_EQ(samples.At(0).ch1, 3.0f);
  EXPECT_EQ(samples.At(2).ch1, 5.0f);
}

TEST(ChartValueFormat, WritesWholeNumbersForHashHashZero) {
  const std::vector<std::tuple<QString, double, QString>> cases = {
      {"##0", 0, "0"},     {"##0", 3.597, "4"}, {"##0", 27.5, "28"},   {"##0", 100, "100"},
      {"##0", -0.06, "0"}, {"##0", -2.5, "-3"}, {"##0", 1234, "1234"}, {"0.0", 3.25, "3.3"},
      {"#.##", 0.5, ".5"}, {"0.0#", 2, "2.0"},  {"000", 7, "007"},
  };
  for (const auto& [picture, value, text] : cases) {
    EXPECT_EQ(FormatChartValue(picture, value), text) << picture.toStdString() << " " << value;
  }
}

int PixelsNear(const QImage& image, const QColor& color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
              std::abs(c.blue() - color.blue()) <
          30) {
        ++count;
      }
    }
  }
  return count;
}

TEST_F(TrendChart, DrawsBothTracesInTheirColours) {
  TAbMiniTrend& chart = *form.AbMiniTrend1;
  const QImage empty = chart.grab().toImage();
  chart.SetValueCh1(14);
  chart.SetValueCh2(80);
  for (int i = 0; i < 100; ++i) chart.Advance();
  const QImage drawn = chart.grab().toImage();
  // 100 columns of trace, about two pixels thick, in each colour beyond the scales.
  EXPECT_GT(PixelsNear(drawn, TAbMiniTrend::TraceColorCh1()) -
                PixelsNear(empty, TAbMiniTrend::TraceColorCh1()),
            100);
  EXPECT_GT(PixelsNear(drawn, TAbMiniTrend::TraceColorCh2()) -
                PixelsNear(empty, TAbMiniTrend::TraceColorCh2()),
            100);
}

}  // namespace
}  // namespace quelin4
