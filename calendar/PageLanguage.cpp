/*
 * Turns the places where a language may be named into one PageLanguage for the pages.
 * EnvironmentLanguage copies the option and three variables into a LanguageSources;
 * ChoosePageLanguage then works from that struct alone and reads no environment itself. It starts
 * from complete English settings and overwrites only what the named locale can supply, so each
 * early way out still leaves a usable language.
 */
#include "PageLanguage.h"

#include <QString>

#include <cstdlib>

namespace calendar {

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable, and a std::string can't be built from null, so this
  // test must come first.
  if (!value) return std::nullopt;
  return std::string(value);
}

// The first source that names a locale, and how a message says where it was
// named ("--lang ja", "LANG=ja_JP.UTF-8").
struct NamedLocale {
  std::string name;
  std::string where;
};

// The option wins even when it is empty: its name then gives an empty tag, which means English,
// and the variables are not looked at.
std::optional<NamedLocale> NamedBy(const LanguageSources& sources) {
  if (sources.option) return NamedLocale{*sources.option, "--lang " + *sources.option};
  // An empty variable counts as unset, as the C library takes it.
  const std::pair<const char*, const std::optional<std::string>*> variables[] = {
      {"LC_ALL", &sources.lcAll}, {"LC_TIME", &sources.lcTime}, {"LANG", &sources.lang}};
  for (const auto& [variable, value] : variables) {
    if (*value && !(*value)->empty()) {
      return NamedLocale{**value, std::string(variable) + "=" + **value};
    }
  }
  return std::nullopt;
}

// "fr_FR.UTF-8@euro" as QLocale reads names: fr_FR; fr-CA as fr_CA.
QString LocaleTag(const std::string& name) {
  // With neither mark in the name, find_first_of gives npos and substr keeps the whole name.
  // "C.UTF-8" comes out as "C", which IsPosixLocale then recognises.
  QString tag = QString::fromStdString(name.substr(0, name.find_first_of(".@")));
  tag.replace(QLatin1Char('-'), QLatin1Char('_'));
  return tag;
}

bool IsPosixLocale(const QString& tag) {
  return tag == QLatin1String("C") || tag == QLatin1String("POSIX") || tag.isEmpty();
}

PageLanguage EnglishWithoutLocale() {
  PageLanguage language;
  language.names = QLocale::c();
  // The list must be filled here: with an empty one, no day would count as a workday and the whole
  // week would be drawn as weekend.
  language.workdays = language.names.weekdays();
  return language;
}

}  // namespace

LanguageSources EnvironmentLanguage(std::optional<std::string> option) {
  return {std::move(option), Variable("LC_ALL"), Variable("LC_TIME"), Variable("LANG")};
}

LanguageChoice ChoosePageLanguage(const LanguageSources& sources,
                                  std::optional<quelin::WeekStart> week) {
  LanguageChoice choice{EnglishWithoutLocale(), std::nullopt};
  PageLanguage& language = choice.language;
  if (const std::optional<NamedLocale> named = NamedBy(sources)) {
    const QString tag = LocaleTag(named->name);
    const QLocale locale(tag);
    if (!IsPosixLocale(tag)) {
      const std::string code = QLocale::languageToCode(locale.language()).toStdString();
      // QLocale falls back to C for a name it doesn't know. As C and POSIX were ruled out above, C
      // here means an unknown name, and the notice quotes the tag since there is no language name
      // to give.
      const PageWords* words = locale.language() == QLocale::C ? nullptr : PageWordsOf(code);
      if (words) {
        language.names = locale;
        language.words = words;
      } else {
        const QString languageName =
            locale.language() == QLocale::C ? tag : QLocale::languageToString(locale.language());
        choice.notice = "no calendar words in " + languageName.toStdString() + " (" + named->where +
                        "): the pages are in English";
      }
      // Outside the test for words, so that a known locale sets the weeks even of pages in
      // English. An unknown name keeps Monday and the C locale's workdays.
      if (locale.language() != QLocale::C) {
        language.firstDay = locale.firstDayOfWeek();
        language.workdays = locale.weekdays();
      }
    }
  }
  // Must follow the locale's own first day to override it; the workdays stay as they are.
  if (week) language.firstDay = *week == quelin::WeekStart::Monday ? Qt::Monday : Qt::Sunday;
  return choice;
}

}  // namespace calendar
