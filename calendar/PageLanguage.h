// The language of a calendar's pages: --lang, else the locale the
// environment names for times (LC_ALL, LC_TIME, LANG, as the C library
// reads them). Its names of months and days and where its weeks begin come
// from Qt's own copy of the locale data (CLDR), so no system locale need
// be installed; the page's own words from PageWords.
#pragma once

#include <QList>
#include <QLocale>

#include <optional>
#include <string>

#include "CalendarSheet.h"
#include "PageWords.h"

namespace calendar {

// Where a language may be named, each as given; none where unset.
struct LanguageSources {
  std::optional<std::string> option;  // --lang
  std::optional<std::string> lcAll;
  std::optional<std::string> lcTime;
  std::optional<std::string> lang;
};

// The three variables of the process's environment.
LanguageSources EnvironmentLanguage(std::optional<std::string> option);

struct PageLanguage {
  QLocale names;  // of months and days, and the decimal sign of numbers
  const PageWords* words = &EnglishWords();
  Qt::DayOfWeek firstDay = Qt::Monday;
  QList<Qt::DayOfWeek> workdays;  // the others are drawn as the weekend
};

struct LanguageChoice {
  PageLanguage language;
  // One line for standard error when the language named has no page words:
  // the pages are then in English.
  std::optional<std::string> notice;
};

// No language named, C or POSIX: English, weeks from Monday. A language
// the calendar has words for: its names, words and weeks. Any other: all
// English, with the named locale's weeks and the notice. --week, when
// given, starts the weeks whatever the language.
LanguageChoice ChoosePageLanguage(const LanguageSources& sources,
                                  std::optional<quelin::WeekStart> week);

}  // namespace calendar
