// The command table read as the parser and the pages read it: every form's
// synopsis is a command line the parser takes as that form, the texts name
// only options the table has, and the markup cuts and wraps as the pages
// need it.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "CommandTable.h"
#include "ReferenceText.h"

namespace {

using quelin::FormRow;
using quelin::Option;
using quelin::OptionRow;
using quelin::Request;
using quelin::TextBlock;
using quelin::TextPiece;

bool Has(const quelin::OptionSet& set, Option option) {
  return set.test(static_cast<std::size_t>(option));
}

// Every text of the table, with where it stands.
std::vector<std::pair<std::string, std::string_view>> AllTexts() {
  std::vector<std::pair<std::string, std::string_view>> texts{
      {"summary", quelin::CommandSummary()}, {"introduction", quelin::CommandIntroduction()}};
  for (const OptionRow& row : quelin::Options()) texts.emplace_back(row.name, row.text);
  for (const FormRow& form : quelin::Forms()) texts.emplace_back(FormSynopsis(form), form.text);
  for (const quelin::ReferenceNote& note : quelin::Notes()) {
    texts.emplace_back(note.title, note.text);
  }
  return texts;
}

// A command line of the form: its names with their values, the fields and
// these modifiers, each value "1".
std::vector<std::string> ArgumentsOf(const FormRow& form, const quelin::OptionSet& modifiers) {
  std::vector<std::string> arguments;
  for (const OptionRow& row : quelin::Options()) {
    if (!Has(form.names, row.option) && !Has(modifiers, row.option)) continue;
    arguments.emplace_back(row.name);
    for (std::size_t i = 0; i < quelin::WordCount(row.values); ++i) arguments.emplace_back("1");
  }
  for (std::size_t i = 0; i < quelin::WordCount(form.fields); ++i) arguments.emplace_back("1");
  return arguments;
}

// The form the parser takes the arguments for, none for a usage error.
std::optional<Request> RequestOf(const std::vector<std::string>& arguments) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const quelin::Result<quelin::CommandLine> line = quelin::ParseCommandLine(views);
  if (!line) return std::nullopt;
  return line->request;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

TEST(CommandTableTest, EachFormIsTheParsersWithEachModifierAndNoOtherOption) {
  std::set<Request> seen;
  for (const FormRow& form : quelin::Forms()) {
    EXPECT_TRUE(seen.insert(form.request).second) << FormSynopsis(form);
    const auto expectForm = [&](const std::vector<std::string>& arguments) {
      EXPECT_EQ(RequestOf(arguments), form.request) << Joined(arguments);
    };
    expectForm(ArgumentsOf(form, {}));
    for (const OptionRow& row : quelin::Options()) {
      // An option that needs another comes with it (--height with --at),
      // and without it is no form at all.
      quelin::OptionSet one = quelin::Of({row.option});
      for (const quelin::OptionNeed& need : quelin::OptionNeeds()) {
        if (need.option != row.option) continue;
        if (Has(form.modifiers, row.option)) {
          EXPECT_FALSE(RequestOf(ArgumentsOf(form, one)).has_value()) << FormSynopsis(form);
        }
        one.set(static_cast<std::size_t>(need.needed));
      }
      const std::vector<std::string> arguments = ArgumentsOf(form, one);
      if (Has(form.modifiers, row.option)) {
        expectForm(arguments);
      } else if (!Has(form.names, row.option) && row.option != Option::Help &&
                 row.option != Option::Version && row.option != Option::EndOfOptions) {
        EXPECT_NE(RequestOf(arguments), form.request) << Joined(arguments);
      }
    }
  }
}

TEST(CommandTableTest, SynopsesShowModifiersFirstAndFieldsAfterTheLastPlainName) {
  const std::pair<Request, std::string_view> cases[] = {
      {Request::Moment, "quelin [--csv] [--precise | --compare] YEAR MONTH DAY TIME"},
      {Request::Sight, "quelin [--csv] [--tz ZONE] --at LAT LON YEAR MONTH DAY TIME"},
      {Request::Table,
       "quelin [--csv] [--precise | --at LAT LON] [--tz ZONE] --table FROM TO STEP"},
      {Request::CalendarMonth,
       "quelin [--tz ZONE] [--at LAT LON] [--dark] [--paper a4|letter] [--week monday|sunday] "
       "[--hour H[:MM]] [--dpi N] [--lang CODE] [--no-year-page] [--ink-saving] [--horizon DEG] "
       "[--twilight astronomical|nautical] --calendar YEAR MONTH --output FILE"},
      {Request::DarkNight,
       "quelin [--csv] [--tz ZONE] [--horizon DEG] [--twilight astronomical|nautical] --dark LAT "
       "LON YEAR MONTH DAY"},
      {Request::RiseSetMonthIcs,
       "quelin [--tz ZONE] [--output FILE] --ics --month --rise-set LAT LON YEAR MONTH"},
  };
  for (const auto& [request, synopsis] : cases) {
    const FormRow* form = nullptr;
    for (const FormRow& row : quelin::Forms()) {
      if (row.request == request) form = &row;
    }
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(FormSynopsis(*form), synopsis);
  }
  EXPECT_TRUE(quelin::UsageText().starts_with(
      "usage: quelin [--csv] [--precise | --compare] YEAR MONTH DAY TIME | quelin "));
  EXPECT_TRUE(quelin::UsageText().ends_with(" | quelin --help | quelin --version"));
}

TEST(CommandTableTest, TextsNameOnlyTheTablesOptions) {
  for (const auto& [where, text] : AllTexts()) {
    for (const TextPiece& piece : quelin::PiecesOf(text)) {
      if (piece.kind != TextPiece::Kind::Plain) continue;
      // Any word that looks like an option once its punctuation is off.
      for (std::size_t at = piece.text.find("--"); at != std::string_view::npos;
           at = piece.text.find("--", at + 2)) {
        const bool wordStart =
            at == 0 || std::string_view(" (\"[").find(piece.text[at - 1]) != std::string_view::npos;
        const bool named = at + 2 < piece.text.size() && std::isalpha(piece.text[at + 2]);
        EXPECT_FALSE(wordStart && named) << where << ": " << piece.text;
      }
    }
  }
}

TEST(CommandTableTest, EveryValueGoesIntoTheCommandLine) {
  const std::vector<std::string> arguments{
      "--tz=Asia/Bishkek", "--at", "-33.9", "-70.6", "--csv", "2024", "1", "14", "18"};
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const quelin::Result<quelin::CommandLine> line = quelin::ParseCommandLine(views);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->zone, "Asia/Bishkek");
  ASSERT_TRUE(line->at);
  EXPECT_EQ(line->at->latitude, "-33.9");
  EXPECT_EQ(line->at->longitude, "-70.6");
  EXPECT_TRUE(line->csv);
  EXPECT_EQ(line->fields, (std::vector<std::string_view>{"2024", "1", "14", "18"}));
  for (const OptionRow& row : quelin::Options()) {
    EXPECT_TRUE(row.values.empty() || row.take) << row.name << " drops its values";
  }
}

TEST(CommandTableTest, FormsToldTogetherFollowOneWithAText) {
  ASSERT_FALSE(quelin::Forms().empty());
  EXPECT_FALSE(quelin::Forms().front().text.empty());
  std::size_t told = 0;
  for (std::span<const FormRow> group : quelin::FormGroups()) told += group.size();
  EXPECT_EQ(told, quelin::Forms().size());
}

TEST(CommandTableTest, HelpersAreTheFormsOfTheirPrograms) {
  EXPECT_EQ(quelin::HelperProgramOf(Request::CalendarYear), "quelin-calendar");
  EXPECT_EQ(quelin::HelperProgramOf(Request::EclipsesIcs), "quelin-ics");
  EXPECT_EQ(quelin::HelperProgramOf(Request::Table), "");
  EXPECT_TRUE(quelin::IsHelperRequest(Request::ApsidesIcs));
  EXPECT_FALSE(quelin::IsHelperRequest(Request::Phases));
}

TEST(ReferenceTextTest, BlocksAreProseLiteralLinesAndLists) {
  const std::vector<TextBlock> blocks =
      quelin::BlocksOf("one\ntwo\n\n    a,b\n    c\n\n- first\n- second\n\nlast");
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0].kind, TextBlock::Kind::Prose);
  EXPECT_EQ(blocks[0].lines, std::vector<std::string>{"one two"});
  EXPECT_EQ(blocks[1].kind, TextBlock::Kind::Literal);
  EXPECT_EQ(blocks[1].lines, (std::vector<std::string>{"a,b", "c"}));
  EXPECT_EQ(blocks[2].kind, TextBlock::Kind::List);
  EXPECT_EQ(blocks[2].lines, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(blocks[3].lines, std::vector<std::string>{"last"});
}

TEST(ReferenceTextTest, NamesAreCutFromWhatStandsAroundThem) {
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {"[--tz ZONE]", {"[", "O--tz", " ", "VZONE", "]"}},
      {"(UT, or --tz).", {"(UT,", " ", "or", " ", "O--tz", ")."}},
      {"[--hour H[:MM]]", {"[", "O--hour", " ", "VH[:MM]", "]"}},
      {"\"--\" for", {"\"", "O--", "\"", " ", "for"}},
      {"--rise_set YEARS", {"--rise_set", " ", "YEARS"}},
      {"the YEAR, MONTH", {"the", " ", "VYEAR", ",", " ", "VMONTH"}},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<std::string> pieces;
    for (const TextPiece& piece : quelin::PiecesOf(text)) {
      const char* mark = piece.kind == TextPiece::Kind::Option  ? "O"
                         : piece.kind == TextPiece::Kind::Value ? "V"
                                                                : "";
      pieces.push_back(mark + std::string(piece.text));
    }
    EXPECT_EQ(pieces, expected) << text;
  }
}

TEST(ReferenceTextTest, WrapKeepsGroupsAndOptionsWithTheirValuesWhole) {
  EXPECT_EQ(quelin::Wrap("one two three", 7), (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(quelin::Wrap("a [--hour H[:MM]] b", 6),
            (std::vector<std::string>{"a", "[--hour H[:MM]]", "b"}));
  EXPECT_EQ(quelin::Wrap("x --at LAT LON y", 8),
            (std::vector<std::string>{"x", "--at LAT LON", "y"}));
  EXPECT_EQ(quelin::Wrap("", 10), std::vector<std::string>{});
}

}  // namespace
