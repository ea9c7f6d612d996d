// What a screen reader is told of the window: every field by its caption,
// the calculate button by its role, each result by what it is with its
// figure as its text, new figures through the focused control, the pictures
// as images (only the one a person sees), the chart with its readings; the
// bevels not at all. The window itself looks as before.
#include <QAccessible>
#include <QPushButton>
#include <QTest>

#include "FormFixture.h"
#include "PictureControl.h"
#include "PictureCycle.h"
#include "ReaderAnnouncer.h"
#include "RecordedReaderNews.h"
#include "TAbFlashTimer.h"
#include "TAbMiniTrend.h"

namespace quelin4 {
namespace {

using ScreenReader = FormFixture;

QAccessibleInterface* ReaderOf(QObject* control) {
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
  EXPECT_NE(reader, nullptr);
  return reader;
}

QString NameOf(QObject* control) {
  QAccessibleInterface* reader = ReaderOf(control);
  return reader ? reader->text(QAccessible::Name) : QString();
}

QString TextOf(QObject* control) {
  QAccessibleInterface* reader = ReaderOf(control);
  QAccessibleTextInterface* text = reader ? reader->textInterface() : nullptr;
  return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)");
}

TEST_F(ScreenReader, EachFieldAndResultIsNamedByItsCaption) {
  struct Named {
    QLabel* caption;
    QWidget* control;
    QString name;
  };
  const Named named[] = {
      {form.Label5, form.Edit1, "year"},
      {form.Label6, form.Edit2, "month"},
      {form.Label7, form.Edit3, "day"},
      {form.Label8, form.Edit4, "time"},
      {form.Label9, form.Label1, "age"},
      {form.Label10, form.Label2, "phase"},
      {form.Label11, form.Label3, "right ascension"},
      {form.Label12, form.Label4, "declination"},
  };
  for (const Named& n : named) {
    SCOPED_TRACE(n.name.toStdString());
    EXPECT_EQ(n.caption->buddy(), n.control);
    EXPECT_EQ(NameOf(n.control), n.name);
    // The caption is the control's label (Qt names the relation by the other end).
    QAccessibleInterface* reader = ReaderOf(n.control);
    ASSERT_NE(reader, nullptr);
    const auto labels = reader->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), n.caption);
  }
}

TEST_F(ScreenReader, TheCalculateButtonIsNamedAndDescribedByItsHint) {
  EXPECT_EQ(NameOf(form.BitBtn1), "calculate");
  EXPECT_EQ(ReaderOf(form.BitBtn1)->text(QAccessible::Description), "Press to calculate");
  EXPECT_TRUE(form.BitBtn1->text().isEmpty());  // still no caption
  EXPECT_EQ(NameOf(form.Button1), "enable auto time");
  EXPECT_EQ(NameOf(form.Button2), "disable auto time");
}

TEST_F(ScreenReader, TheResultsFiguresAreTheirTexts) {
  SetFields("1990", "1", "1", "0");
  form.BitBtn1Click();
  EXPECT_EQ(TextOf(form.Label1), "    3.60");
  EXPECT_EQ(TextOf(form.Label2), "   15.43");
  EXPECT_EQ(TextOf(form.Label3), "   21.90");
  EXPECT_EQ(TextOf(form.Label4), "  -11.99");
  EXPECT_EQ(NameOf(form.Label3), "right ascension");  // the name stays

  form.Button1Click();  // auto time empties the results
  EXPECT_EQ(TextOf(form.Label1), "");
  form.Button2Click();
}

TEST_F(ScreenReader, PicturesAreImagesAndTheChartAChartEachByName) {
  const std::pair<QWidget*, QString> pictures[] = {
      {form.Image1, "new moon"},      {form.Image9, "waxing crescent"},
      {form.Image4, "first quarter"}, {form.Image8, "waxing gibbous"},
      {form.Image5, "full moon"},     {form.Image6, "waning gibbous"},
      {form.Image7, "last quarter"},  {form.Image3, "waning crescent"},
      {form.Image2, "emblem"},
  };
  for (const auto& [control, name] : pictures) {
    EXPECT_EQ(NameOf(control), name);
    EXPECT_EQ(ReaderOf(control)->role(), QAccessible::Graphic) << name.toStdString();
  }
  EXPECT_EQ(NameOf(form.AbMiniTrend1), "age/phase");
  EXPECT_EQ(ReaderOf(form.AbMiniTrend1)->role(), QAccessible::Chart);
}

// Every object under the window as a reader walks it, with its role.
void Walk(QAccessibleInterface* reader, std::vector<QAccessibleInterface*>& met) {
  for (int i = 0; i < reader->childCount(); ++i) {
    QAccessibleInterface* child = reader->child(i);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent()->object(), reader->object());
    met.push_back(child);
    Walk(child, met);
  }
}

TEST_F(ScreenReader, TheBevelsAreNotThereAndNothingUnderTheWindowIsAFrame) {
  std::vector<QAccessibleInterface*> met;
  Walk(ReaderOf(&form), met);
  std::vector<QObject*> objects;
  for (QAccessibleInterface* reader : met) {
    objects.push_back(reader->object());
    // A top-level window's roles; a frame of the platform's kind is a Border.
    for (const QAccessible::Role frame : {QAccessible::Window, QAccessible::Border}) {
      EXPECT_NE(reader->role(), frame) << reader->object()->metaObject()->className();
    }
  }
  for (QWidget* bevel : {form.Bevel1, form.Bevel2, form.Bevel3, form.Bevel4, form.Bevel5,
                         form.Bevel6, form.Bevel7}) {
    EXPECT_EQ(std::count(objects.begin(), objects.end(), bevel), 0);
  }
  for (QWidget* control :
       {static_cast<QWidget*>(form.Edit1), static_cast<QWidget*>(form.Label1),
        static_cast<QWidget*>(form.BitBtn1), static_cast<QWidget*>(form.AbMiniTrend1)}) {
    EXPECT_EQ(std::count(objects.begin(), objects.end(), control), 1);
  }
}

// The phase pictures a reader meets under the window, by name.
QStringList PhasePicturesMet(TForm1& form) {
  std::vector<QAccessibleInterface*> met;
  Walk(ReaderOf(&form), met);
  QStringList names;
  for (QAccessibleInterface* reader : met) {
    if (reader->role() == QAccessible::Graphic && reader->object() != form.Image2) {
      names << reader->text(QAccessible::Name);
    }
  }
  return names;
}

TEST_F(ScreenReader, OnlyThePhasePictureAPersonSeesIsThere) {
  PictureCounter = 0;
  EXPECT_EQ(PhasePicturesMet(form), QStringList{});  // all hidden at start
  // Up to three pictures are shown at once, stacked; the highest is seen.
  const std::pair<int, QString> seen[] = {
      {1, "new moon"},   {2, "waxing crescent"},      {5, "first quarter"}, {8, "waxing gibbous"},
      {11, "full moon"}, {14, "waning gibbous"},      {17, "last quarter"}, {20, "waning crescent"},
      {23, "new moon"},  {26 + 2, "waxing crescent"},
  };
  // Always in one place among the window's controls, so that a reader walking
  // them meets each control once whichever phase is shown.
  const auto placeOfTheSlot = [&] {
    QAccessibleInterface* client = ReaderOf(form.centralWidget());
    for (int i = 0; i < client->childCount(); ++i) {
      if (PhasePicturesMet(form).contains(client->child(i)->text(QAccessible::Name))) return i;
    }
    return -1;
  };
  int ticks = 0;
  int place = -1;
  for (const auto& [tick, name] : seen) {
    while (ticks < tick) {
      form.Timer1Timer();
      ++ticks;
      EXPECT_EQ(PhasePicturesMet(form).size(), 1) << "tick " << ticks;
      if (place < 0) place = placeOfTheSlot();
      EXPECT_EQ(placeOfTheSlot(), place) << "tick " << ticks;
    }
    EXPECT_EQ(PhasePicturesMet(form), QStringList{name}) << "tick " << tick;
  }
  EXPECT_GE(place, 0);
  PictureCounter = 0;
}

TEST_F(ScreenReader, TheChartTellsItsValuesAndHowManyHoursItsTracesShow) {
  const auto description = [&] {
    return ReaderOf(form.AbMiniTrend1)->text(QAccessible::Description);
  };
  EXPECT_EQ(description(), "age 0 days, phase 0 %, nothing recorded yet");
  form.AbMiniTrend1->Advance();  // a step before any reading: the start's zeros
  EXPECT_EQ(description(), "age 0 days, phase 0 %, nothing recorded yet");
  form.AbMiniTrend1->SetValueCh1(3.6f);
  form.AbMiniTrend1->SetValueCh2(15.43f);
  EXPECT_EQ(description(), "age 0 days, phase 0 %, nothing recorded yet");  // not yet recorded
  // One reading over the five steps of a tick is one hour.
  for (int step = 0; step < 5; ++step) form.AbMiniTrend1->Advance();
  EXPECT_EQ(description(), "age 4 days, phase 15 %, 1 hour shown");
  form.AbMiniTrend1->SetValueCh1(17.2f);
  form.AbMiniTrend1->SetValueCh2(100);
  form.AbMiniTrend1->Advance();
  EXPECT_EQ(description(), "age 17 days, phase 100 %, 2 hours shown");
  // Once the traces fill the plot, the oldest hours scroll out of it.
  for (int step = 0; step < 1000; ++step) form.AbMiniTrend1->Advance();
  EXPECT_EQ(description(), "age 17 days, phase 100 %, 1 hour shown");
}

TEST_F(ScreenReader, TheChartCountsTheWalksSteps) {
  const auto description = [&] {
    return ReaderOf(form.AbMiniTrend1)->text(QAccessible::Description);
  };
  SetFields("1990", "1", "", "");
  form.Button1Click();  // the time axis steps at once, before the first hour
  EXPECT_EQ(description(), "age 0 days, phase 0 %, nothing recorded yet");
  // Hour 0 to hour 16 of day 1, each tick followed by the flash timer's five
  // steps: seventeen hours.
  for (int hour = 0; hour <= 16; ++hour) {
    form.Timer2Timer();
    for (int step = 0; step < 5; ++step) form.AbFlashTimer1->Flash();
  }
  EXPECT_EQ(DayAndTime(), (std::array<QString, 2>{"1", "16"}));
  EXPECT_TRUE(description().endsWith(", 17 hours shown")) << description().toStdString();
  form.Button2Click();
}

class FocusedScreenReader : public FormFixture {
 protected:
  FocusedScreenReader() {
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }
};

TEST_F(FocusedScreenReader, NewFiguresAreToldThroughTheFocusedControl) {
  std::vector<platform::ToldNews> told;
  auto* announcer = form.findChild<platform::ReaderAnnouncer*>();
  ASSERT_NE(announcer, nullptr);
  announcer->SetNews(std::make_unique<platform::RecordedReaderNews>(told));

  form.BitBtn1->setFocus();
  SetFields("1990", "1", "1", "0");
  form.BitBtn1Click();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].control, form.BitBtn1);
  EXPECT_EQ(told[0].news, "age 3.60, phase 15.43, right ascension 21.90, declination -11.99");
  EXPECT_EQ(NameOf(form.BitBtn1), "calculate");  // what a reader reads coming back
  EXPECT_EQ(ReaderOf(form.BitBtn1)->text(QAccessible::Description), "Press to calculate");

  // A step of the walk says where it stands, through whatever has the focus.
  form.Button1Click();
  form.Button2->setFocus();
  form.Timer2Timer();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1].control, form.Button2);
  EXPECT_EQ(told[1].news,
            "day 1, time 0: age 3.60, phase 15.43, right ascension 21.90, declination -11.99");
  form.Button2Click();
}

TEST_F(ScreenReader, TheButtonsClaimToControlNothingOfTheWindow) {
  for (QPushButton* button : {form.BitBtn1, form.Button1, form.Button2}) {
    EXPECT_TRUE(ReaderOf(button)->relations(QAccessible::Controlled).isEmpty())
        << button->accessibleName().toStdString();
  }
}

}  // namespace
}  // namespace quelin4
