// Which language a page is in, and where its weeks begin, from --lang and
// the environment's locale variables; and that every language's words say
// what English says with the same blanks to fill.
#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <string>

#include "PageLanguage.h"
#include "PageWords.h"

namespace {

using calendar::ChoosePageLanguage;
using calendar::LanguageSources;
using quelin::WeekStart;

struct LanguageCase {
  const char* what;
  LanguageSources sources;
  std::optional<WeekStart> week;
  const char* words;    // the page words' language
  const char* january;  // as the page's title names it
  Qt::DayOfWeek firstDay;
  const char* notice;  // none: ""
};

const LanguageCase kCases[] = {
    {"nothing named", {}, std::nullopt, "en", "January", Qt::Monday, ""},
    {"C", {{}, {}, {}, "C"}, std::nullopt, "en", "January", Qt::Monday, ""},
    {"POSIX", {{}, "POSIX", {}, {}}, std::nullopt, "en", "January", Qt::Monday, ""},
    {"C.UTF-8", {{}, {}, {}, "C.UTF-8"}, std::nullopt, "en", "January", Qt::Monday, ""},
    {"LANG", {{}, {}, {}, "fr_FR.UTF-8"}, std::nullopt, "fr", "janvier", Qt::Monday, ""},
    {"LC_TIME over LANG",
     {{}, {}, "de_DE.UTF-8", "fr_FR.UTF-8"},
     std::nullopt,
     "de",
     "Januar",
     Qt::Monday,
     ""},
    {"LC_ALL over LC_TIME",
     {{}, "it_IT.UTF-8", "de_DE.UTF-8", {}},
     std::nullopt,
     "it",
     "gennaio",
     Qt::Monday,
     ""},
    {"an empty LC_ALL is unset",
     {{}, "", "es_ES.UTF-8", "de_DE"},
     std::nullopt,
     "es",
     "enero",
     Qt::Monday,
     ""},
    {"--lang over every variable",
     {"pt_BR", "de_DE.UTF-8", {}, {}},
     std::nullopt,
     "pt",
     "janeiro",
     Qt::Sunday,
     ""},
    {"a language alone", {"de", {}, {}, {}}, std::nullopt, "de", "Januar", Qt::Monday, ""},
    {"a territory after a hyphen",
     {"fr-CA", {}, {}, {}},
     std::nullopt,
     "fr",
     "janvier",
     Qt::Sunday,
     ""},
    {"a modifier", {{}, {}, {}, "de_DE@euro"}, std::nullopt, "de", "Januar", Qt::Monday, ""},
    {"United States", {{}, {}, {}, "en_US.UTF-8"}, std::nullopt, "en", "January", Qt::Sunday, ""},
    {"--week over the locale",
     {{}, {}, {}, "en_US.UTF-8"},
     WeekStart::Monday,
     "en",
     "January",
     Qt::Monday,
     ""},
    {"--week without a locale", {}, WeekStart::Sunday, "en", "January", Qt::Sunday, ""},
    {"no page words",
     {{}, {}, {}, "ja_JP.UTF-8"},
     std::nullopt,
     "en",
     "January",
     Qt::Sunday,
     "no calendar words in Japanese (LANG=ja_JP.UTF-8): the pages are in English"},
    {"no such language",
     {"xx", {}, {}, {}},
     std::nullopt,
     "en",
     "January",
     Qt::Monday,
     "no calendar words in xx (--lang xx): the pages are in English"},
};

TEST(PageLanguageTest, TheLanguageNamedFirstGivesTheNamesWordsAndWeeks) {
  for (const LanguageCase& c : kCases) {
    const calendar::LanguageChoice choice = ChoosePageLanguage(c.sources, c.week);
    EXPECT_EQ(choice.language.words->language, c.words) << c.what;
    EXPECT_EQ(choice.language.names.standaloneMonthName(1).toStdString(), c.january) << c.what;
    EXPECT_EQ(choice.language.firstDay, c.firstDay) << c.what;
    EXPECT_EQ(choice.notice.value_or(""), c.notice) << c.what;
    EXPECT_FALSE(choice.language.workdays.contains(Qt::Sunday)) << c.what;
  }
}

// Each text of a language, with the number of times it names each blank.
using Texts = std::vector<std::pair<std::string, const char*>>;

Texts TextsOf(const calendar::PageWords& w) {
  Texts texts;
  for (const char* phase : w.phases) texts.emplace_back("a phase", phase);
  for (const char* eclipse : w.eclipses) texts.emplace_back("an eclipse", eclipse);
  for (const char* letter : w.compass) texts.emplace_back("a compass letter", letter);
  const std::pair<const char*, const char * calendar::PageWords::*> single[] = {
      {"bigFullMoon", &calendar::PageWords::bigFullMoon},
      {"smallFullMoon", &calendar::PageWords::smallFullMoon},
      {"blueMoon", &calendar::PageWords::blueMoon},
      {"perigee", &calendar::PageWords::perigee},
      {"apogee", &calendar::PageWords::apogee},
      {"seenHere", &calendar::PageWords::seenHere},
      {"notSeenHere", &calendar::PageWords::notSeenHere},
      {"upAllDay", &calendar::PageWords::upAllDay},
      {"downAllDay", &calendar::PageWords::downAllDay},
      {"skipped", &calendar::PageWords::skipped},
      {"belowHorizon", &calendar::PageWords::belowHorizon},
      {"percent", &calendar::PageWords::percent},
      {"zoneClock", &calendar::PageWords::zoneClock},
      {"universalClock", &calendar::PageWords::universalClock},
      {"timesIn", &calendar::PageWords::timesIn},
      {"title", &calendar::PageWords::title},
      {"calendarTitle", &calendar::PageWords::calendarTitle},
      {"range", &calendar::PageWords::range},
      {"dateFormat", &calendar::PageWords::dateFormat},
      {"dayAndTime", &calendar::PageWords::dayAndTime},
      {"qualified", &calendar::PageWords::qualified},
      {"big", &calendar::PageWords::big},
      {"small", &calendar::PageWords::small},
      {"sightFromPlace", &calendar::PageWords::sightFromPlace},
      {"sightFromCentre", &calendar::PageWords::sightFromCentre},
      {"timesWithPlace", &calendar::PageWords::timesWithPlace},
      {"timesWithoutPlace", &calendar::PageWords::timesWithoutPlace},
      {"figure", &calendar::PageWords::figure},
      {"apsides", &calendar::PageWords::apsides},
      {"blueMoonNote", &calendar::PageWords::blueMoonNote},
      {"eclipsesWithPlace", &calendar::PageWords::eclipsesWithPlace},
      {"eclipsesWithoutPlace", &calendar::PageWords::eclipsesWithoutPlace},
      {"horizonNote", &calendar::PageWords::horizonNote},
      {"clocksChange", &calendar::PageWords::clocksChange},
      {"daySkipped", &calendar::PageWords::daySkipped},
      {"method", &calendar::PageWords::method},
      {"yearEvents", &calendar::PageWords::yearEvents},
  };
  for (const auto& [name, member] : single) texts.emplace_back(name, w.*member);
  return texts;
}

int CountOf(const QString& text, const char* blank) {
  return static_cast<int>(text.count(QLatin1String(blank)));
}

TEST(PageLanguageTest, EveryLanguageFillsTheBlanksEnglishFills) {
  const Texts english = TextsOf(calendar::EnglishWords());
  for (const char* code : {"en", "fr", "de", "es", "it", "pt"}) {
    const calendar::PageWords* words = calendar::PageWordsOf(code);
    ASSERT_NE(words, nullptr) << code;
    const Texts texts = TextsOf(*words);
    ASSERT_EQ(texts.size(), english.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ASSERT_NE(texts[i].second, nullptr) << code << " " << texts[i].first;
      const QString text = QString::fromUtf8(texts[i].second);
      const QString model = QString::fromUtf8(english[i].second);
      EXPECT_FALSE(text.isEmpty()) << code << " " << texts[i].first;
      EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << code << " " << texts[i].first;
      for (const char* blank : {"%1", "%2", "%3"}) {
        EXPECT_EQ(CountOf(text, blank), CountOf(model, blank))
            << code << " " << texts[i].first << " " << blank;
      }
    }
  }
  EXPECT_EQ(calendar::PageWordsOf("ja"), nullptr);
}

}  // namespace
