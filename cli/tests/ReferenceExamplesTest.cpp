// Every example the reference shows (the manual page, docs/command-line.md)
// run as the built program: it prints what the page says it prints, so no
// quoted output goes stale.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CommandTable.h"
#include "ReferenceText.h"
#include "RunQuelin.h"

namespace {

// Stands for other lines only when it is the whole line; dots within a longer line are compared as
// they are.
constexpr std::string_view kAnyLines = "...";

// Whether the printed lines are the shown ones, "..." standing for any lines.
bool Shows(const std::vector<std::string>& printed, const std::vector<std::string>& shown) {
  // The shown lines are cut at each "...". One at the start or the end leaves an empty piece
  // there, which matches anywhere.
  std::vector<std::vector<std::string>> pieces(1);
  for (const std::string& line : shown) {
    if (line == kAnyLines) {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(line);
    }
  }
  const auto matchesAt = [&](std::size_t at, const std::vector<std::string>& piece) {
    // The size is tested first, so that std::equal never reads past the printed lines.
    return at + piece.size() <= printed.size() &&
           std::equal(piece.begin(), piece.end(), printed.begin() + static_cast<long>(at));
  };
  // Without "..." the lines must be equal as a whole; a match at the start alone would let extra
  // lines pass.
  if (pieces.size() == 1) return printed == pieces[0];
  if (!matchesAt(0, pieces.front())) return false;
  std::size_t at = pieces.front().size();
  // Each middle piece takes the earliest place after the one before it. That leaves the most lines
  // for the rest, so no other place needs trying.
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
    while (at <= printed.size() && !matchesAt(at, pieces[i])) ++at;
    if (at > printed.size()) return false;
    at += pieces[i].size();
  }
  const std::vector<std::string>& last = pieces.back();
  // The last piece must end the output without overlapping what is already matched: one printed
  // "a" against "a", "...", "a" has at = 1 and fails, as 1 < 1 + 1.
  return printed.size() >= at + last.size() && matchesAt(printed.size() - last.size(), last);
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  // Splits at blanks and knows no quotes, so an example cannot hold an empty argument or one with
  // a blank.
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

void ExpectShown(std::span<const quelin::Example> examples) {
  for (const quelin::Example& example : examples) {
    const quelin_test::Outcome run = quelin_test::RunQuelin(Words(example.arguments));
    EXPECT_EQ(run.status, example.status) << example.arguments;
    std::vector<std::string> shown;
    for (std::string_view line : quelin::LinesOf(example.shows)) shown.emplace_back(line);
    EXPECT_TRUE(Shows(quelin_test::Lines(run.out + run.err), shown))
        << "quelin " << example.arguments << "\n--- the reference shows:\n"
        << example.shows << "\n--- it prints:\n"
        << run.out << run.err;
  }
}

TEST(ReferenceExamplesTest, EachFormsExamplesPrintWhatTheyShow) {
  std::size_t count = 0;
  for (const quelin::FormRow& form : quelin::Forms()) {
    ExpectShown(form.examples);
    count += form.examples.size();
  }
  // Without this, a table with no examples would pass unnoticed.
  EXPECT_GT(count, 0u);
}

TEST(ReferenceExamplesTest, RefusalsSayWhatTheNotesShow) {
  std::size_t count = 0;
  for (const quelin::ReferenceNote& note : quelin::Notes()) {
    ExpectShown(note.examples);
    count += note.examples.size();
  }
  EXPECT_GT(count, 0u);
}

TEST(ReferenceExamplesTest, AnyLinesStandForNoneOrMore) {
  using Lines = std::vector<std::string>;
  const std::tuple<Lines, Lines, bool> cases[] = {
      {{"a", "b"}, {"a", "b"}, true},
      {{"a", "b"}, {"a"}, false},
      {{"a", "b", "c"}, {"a", "..."}, true},
      {{"a"}, {"a", "..."}, true},
      {{"a", "b", "c", "d"}, {"...", "b", "...", "d"}, true},
      {{"a", "b", "c"}, {"...", "d", "..."}, false},
      {{"a"}, {"a", "...", "a"}, false},
  };
  for (const auto& [printed, shown, expected] : cases) {
    EXPECT_EQ(Shows(printed, shown), expected) << shown.size();
  }
}

}  // namespace
