// quelin-calendar: quelin --calendar, in a program of its own so that the
// drawing library stays out of every other form's start-up. It never opens
// a window: Qt draws on its offscreen platform, whatever the desktop.
#include <ostream>
#include <string>
#include <vector>

#include "CalendarArguments.h"
#include "CalendarSheet.h"
#include "CommandTable.h"
#include "FormSetting.h"
#include "OffscreenEntry.h"
#include "PageFiles.h"
#include "PageLanguage.h"
#include "ReplaceFiles.h"

namespace {

using quelin::Refuse;

int RunCalendar(const quelin::CommandLine& line, std::ostream& out, std::ostream& err) {
  switch (line.request) {
    case quelin::Request::Version:
      out << quelin::kCalendarProgram << ' ' << QUELIN_VERSION << '\n';
      return quelin::kExitSuccess;
    case quelin::Request::Help:
      out << quelin::HelpText();
      return quelin::kExitSuccess;
    case quelin::Request::CalendarYear:
    case quelin::Request::CalendarMonth:
      break;
    default:
      // quelin runs this program for --calendar alone.
      err << quelin::kCalendarProgram
          << " draws the pages of quelin --calendar; run quelin for the other forms\n"
          << quelin::UsageText() << '\n';
      return quelin::kExitUsage;
  }
  const auto settings = calendar::ReadCalendarSettings(line);
  if (!settings) return Refuse(settings.error().messages, err);
  const calendar::LanguageChoice language = calendar::ChoosePageLanguage(
      calendar::EnvironmentLanguage(settings->language), settings->week);
  if (language.notice) err << *language.notice << '\n';
  // Every page is computed and drawn before any file is written.
  std::vector<quelin::FileContents> files;
  for (const quelin::CalendarFile& file : quelin::CalendarFiles(*settings)) {
    std::vector<quelin::MonthSheet> sheets;
    for (int month : file.months) {
      quelin::Result<quelin::MonthSheet> sheet = quelin::ComputeMonthSheet(*settings, month);
      if (!sheet) return Refuse({sheet.error().message}, err);
      sheets.push_back(std::move(sheet).value());
    }
    files.push_back(
        {file.path, calendar::RenderPages(sheets, file.yearPage, *settings, language.language)});
  }
  if (const quelin::Status<> written = quelin::ReplaceFiles(files); !written) {
    return Refuse({written.error().message}, err);
  }
  return quelin::kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  return quelin::RunOffscreen(argc, argv, RunCalendar);
}
