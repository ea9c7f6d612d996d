// The calculate command: reading, the boxes of the failed checks, the results.
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

#include "FormFixture.h"
#include "LunarPosition.h"
#include "ResultText.h"

namespace quelin4 {
namespace {

// Kept as texts because several cases depend on what is typed rather than on its value, such as an
// empty time or a trailing blank.
struct Fields {
  QString year, month, day, time;
};

class Calculate : public FormFixture {
 protected:
  // Calculates a good moment first, so that untouched labels can be told,
  // then `fields` with the boxes answered by `answers`. Returns the labels
  // as they were in between.
  std::array<QString, 4> CalculateAfterAResult(const Fields& fields,
                                               const std::vector<Reply>& answers) {
    SetFields("1990", "1", "1", "0");
    form.BitBtn1Click();
    const std::array<QString, 4> before = Labels();
    // Cleared and queued between the two commands, so that the caller sees the boxes of the second
    // one alone and the answers go to it.
    boxes.Clear();
    boxes.QueueReplies(answers);
    SetFields(fields.year, fields.month, fields.day, fields.time);
    form.BitBtn1Click();
    return before;
  }
};

TEST_F(Calculate, WritesTheFourResultsRightAlignedInEightCharacters) {
  struct Case {
    Fields fields;
    std::array<QString, 4> labels;
  };
  // An empty time is read as 0 and gives the same row as midnight. A leading blank and an exponent
  // are accepted too: 1.99e3 is 1990. The labels are padded on the left, so 3.60 takes four blanks
  // and -11.99 takes two.
  const std::vector<Case> cases = {
      {{"1990", "1", "1", "0"}, {"    3.60", "   15.43", "   21.90", "  -11.99"}},
      {{"2004", "3", "21", "6"}, {"   28.28", "    0.10", "    0.37", "   -1.12"}},
      {{"2026", "3", "19", "0"}, {"   -0.06", "    0.00", "   23.80", "    0.60"}},
      {{"1990", "1", "1", ""}, {"    3.60", "   15.43", "   21.90", "  -11.99"}},  // midnight
      {{" 1.99e3", "1", "1", "0"}, {"    3.60", "   15.43", "   21.90", "  -11.99"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.year.toStdString() + "-" + c.fields.month.toStdString());
    SetFields(c.fields.year, c.fields.month, c.fields.day, c.fields.time);
    form.BitBtn1->click();
    EXPECT_EQ(Labels(), c.labels);
  }
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_FALSE(form.Timer2->isActive());  // the command never touches auto time
}

TEST_F(Calculate, FailedChecksShowTheirBoxesAndOkEndsTheCommand) {
  struct Case {
    const char* name;
    Fields fields;
    std::vector<Reply> answers;
    std::vector<QString> shown;
    bool computes;
  };
  // The checks run in the order year, month, day. OK ends the command at the first failed check,
  // so month 13 with day 40 shows one box; closing that box without OK lets the day check run and
  // show its own. A command that gets past its last failed check this way computes with the bad
  // date, as February 30 does. Where no answer is queued the box is given OK.
  const std::vector<Case> cases = {
      {"trailing blank after the year", {"1990 ", "1", "1", "0"}, {}, {kYearMessage}, false},
      {"all empty, OK", {"", "", "", ""}, {BoxAnswer::Ok}, {kYearMessage}, false},
      {"month 4 day 31", {"1990", "4", "31", "0"}, {}, {kThirtyDaysMessage}, false},
      {"month 13 day 40, OK", {"1990", "13", "40", "0"}, {}, {kMonthMessage}, false},
      {"month 13 day 40, closed then OK",
       {"1990", "13", "40", "0"},
       {BoxAnswer::Closed, BoxAnswer::Ok},
       {kMonthMessage, kDayMessage},
       false},
      {"February 30 closed: computes",
       {"1990", "2", "30", "0"},
       {BoxAnswer::Closed},
       {kFebruaryMessage},
       true},
      // A trailing blank reads the year as 0: Esc must not compute for it.
      {"year 0, Esc", {"2000 ", "3", "3", "3"}, {BoxGesture::Escape}, {kYearMessage}, false},
      {"year 0, closed from the title bar: computes",
       {"2000 ", "3", "3", "3"},
       {BoxGesture::TitleBarClose},
       {kYearMessage},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::array<QString, 4> before = CalculateAfterAResult(c.fields, c.answers);
    EXPECT_EQ(BoxTexts(), c.shown);
    for (const platform::BoxRequest& box : boxes.Shown()) {
      EXPECT_EQ(box.kind, platform::BoxKind::Information);
      EXPECT_EQ(box.caption, "Information");
    }
    // The two dates that compute, February 30 of 1990 and a moment in year 0, give other results
    // than January 1, 1990, so unequal labels are proof enough of a write.
    if (c.computes) {
      EXPECT_NE(Labels(), before);
    } else {
      EXPECT_EQ(Labels(), before);
    }
    // The command only reads the fields.
    EXPECT_EQ(form.Edit1->text(), c.fields.year);
    EXPECT_EQ(form.Edit4->text(), c.fields.time);
  }
}

TEST_F(Calculate, AllEmptyFieldsClosedWithoutOkShowYearMonthAndDayBoxesThenCompute) {
  // Three answers suffice for four empty fields, as an empty time counts as hour 0 and passes its
  // check.
  boxes.QueueAnswers({BoxAnswer::Closed, BoxAnswer::Closed, BoxAnswer::Closed});
  form.BitBtn1Click();
  // Year, month and day 0 lie near enough to the epoch to compute: no error box.
  EXPECT_EQ(BoxTexts(), (std::vector<QString>{kYearMessage, kMonthMessage, kDayMessage}));
  const ephemeris::TLunarResult zero = ephemeris::ComputeLunarPosition({0, 0, 0, 0}).value();
  EXPECT_EQ(Labels(), (std::array<QString, 4>{
                          QString::fromStdString(ephemeris::FormatResult(zero.Age)),
                          QString::fromStdString(ephemeris::FormatResult(zero.Phase)),
                          QString::fromStdString(ephemeris::FormatResult(zero.RightAscension)),
                          QString::fromStdString(ephemeris::FormatResult(zero.Declination))}));
  // The comparison above would also hold if both sides were blank; this rules that out.
  EXPECT_FALSE(form.Label1->text().trimmed().isEmpty());
}

TEST_F(Calculate, ErrorsEndTheCommandInTheErrorBoxWithLabelsUnchanged) {
  struct Case {
    const char* name;
    Fields fields;
    std::vector<Reply> answers;
    QString error;
  };
  // The overflows arise while a field is read, so they need no answers. The year 1e30 can be read
  // and gets as far as the computation, since its year box is closed without OK.
  const std::vector<Case> cases = {
      {"overflow in the year", {"1e39", "1", "1", "0"}, {}, "Floating point overflow."},
      {"overflow in the time", {"1990", "1", "1", "-2e38"}, {}, "Floating point overflow."},
      {"far out of range, boxes closed",
       {"1e30", "1", "1", "0"},
       {BoxAnswer::Closed},
       "the date is too far from 1990 to compute."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::array<QString, 4> before = CalculateAfterAResult(c.fields, c.answers);
    ASSERT_FALSE(boxes.Shown().empty());
    // The error box comes last; in the third case the box answered with Closed stands before it.
    const platform::BoxRequest& last = boxes.Shown().back();
    EXPECT_EQ(last.kind, platform::BoxKind::Error);
    EXPECT_EQ(last.caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(last.text, c.error);
    EXPECT_EQ(Labels(), before);
  }
}

}  // namespace
}  // namespace quelin4
