// A window with scripted boxes, and the few helpers every test of it needs.
#pragma once

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <array>
#include <string>
#include <vector>

#include "ScriptedMessageBoxes.h"
#include "TForm1.h"

namespace quelin4 {

using platform::BoxAnswer;
using platform::BoxGesture;
using Reply = platform::ScriptedMessageBoxes::Reply;

// Whether a reply to an information box goes on past its check.
inline bool ClosesWithoutOk(const Reply& reply) {
  return reply == Reply{BoxAnswer::Closed} || reply == Reply{BoxGesture::TitleBarClose};
}

class FormFixture : public ::testing::Test {
 protected:
  platform::ScriptedMessageBoxes boxes;
  TForm1 form{boxes};

  void SetFields(const QString& year, const QString& month, const QString& day,
                 const QString& time) {
    form.Edit1->setText(year);
    form.Edit2->setText(month);
    form.Edit3->setText(day);
    form.Edit4->setText(time);
  }
  std::array<QString, 4> Labels() const {
    return {form.Label1->text(), form.Label2->text(), form.Label3->text(), form.Label4->text()};
  }
  std::array<QString, 2> DayAndTime() const { return {form.Edit3->text(), form.Edit4->text()}; }
  std::vector<QString> BoxTexts() const { return boxes.ShownTexts(); }
};

inline const QString kYearMessage = QStringLiteral("the year must be between 1600 and 2050");
inline const QString kMonthMessage = QStringLiteral("the month must be between 1 and 12");
inline const QString kDayMessage = QStringLiteral("the day must be between 1 and 31");
inline const QString kTimeMessage = QStringLiteral("the time must be between 0 and 24");
inline const QString kThirtyDaysMessage = QStringLiteral("this month doesnt have 31 days in it)");
inline const QString kFebruaryMessage = QStringLiteral("29 days max in Feb. if it is a leap yr.)");

}  // namespace quelin4
