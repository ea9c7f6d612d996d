// What a screen reader is told of the window: every field by its caption,
// the calculate button by its role, each result by what it is with its
// figure as its text. The window itself looks as before.
#include <QAccessible>
#include <QPushButton>

#include "FormFixture.h"
#include "PictureControl.h"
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

TEST_F(ScreenReader, PicturesAndTheChartAreNamed) {
  const std::pair<QWidget*, QString> named[] = {
      {form.Image1, "new moon"},      {form.Image9, "waxing crescent"},
      {form.Image4, "first quarter"}, {form.Image8, "waxing gibbous"},
      {form.Image5, "full moon"},     {form.Image6, "waning gibbous"},
      {form.Image7, "last quarter"},  {form.Image3, "waning crescent"},
      {form.Image2, "emblem"},        {form.AbMiniTrend1, "age/phase"},
  };
  for (const auto& [control, name] : named) EXPECT_EQ(NameOf(control), name);
}

}  // namespace
}  // namespace quelin4
