/*
 * Feeds command texts to the parser and compares the outcome with tables: a well-formed text must
 * give exactly its commands and no error, a malformed one an error and no commands at all. Each
 * row becomes a test of its own, so one bad row does not hide the others. The last test pins the
 * wording and the position of the reasons.
 */
#include "CommandParser.h"

#include <gtest/gtest.h>

#include "QStringPrinting.h"

namespace progman {
namespace {

struct ParseCase {
  const char* text;
  std::vector<Command> expected;
};

Command Cmd(const char* name, QStringList arguments) {
  return {QString::fromUtf8(name), std::move(arguments)};
}

class WellFormedText : public testing::TestWithParam<ParseCase> {};

TEST_P(WellFormedText, GivesItsCommands) {
  const ParseCase& c = GetParam();
  const ParsedCommands parsed = ParseCommandText(QString::fromUtf8(c.text));
  EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
  EXPECT_EQ(parsed.commands, c.expected) << c.text;
}

// An argument list is never empty once the parentheses are there: [Reload] has no arguments,
// [Reload()] has one empty one, and (,,) gives three. Inside quotes a doubled quote stands for
// one, so "say ""hi""" is read as say "hi", and blanks, commas and brackets are kept as text.
INSTANTIATE_TEST_SUITE_P(
    Table, WellFormedText,
    testing::Values(
        ParseCase{"[CreateGroup(Quelin)]", {Cmd("CreateGroup", {"Quelin"})}},
        ParseCase{"[CreateGroup(Quelin,quelin.grp)]",
                  {Cmd("CreateGroup", {"Quelin", "quelin.grp"})}},
        ParseCase{"[AddItem(/home/u/quelin/QUELIN4,Quelin 4,quelin.png,0)]",
                  {Cmd("AddItem", {"/home/u/quelin/QUELIN4", "Quelin 4", "quelin.png", "0"})}},
        // blanks around plain arguments and around the whole command do not count
        ParseCase{"  [ AddItem ( a b , c )  ]  ", {Cmd("AddItem", {"a b", "c"})}},
        ParseCase{"[AddItem(/x/prog,)]", {Cmd("AddItem", {"/x/prog", ""})}},
        ParseCase{"[AddItem(,,)]", {Cmd("AddItem", {"", "", ""})}},
        ParseCase{"[Reload]", {Cmd("Reload", {})}}, ParseCase{"[Reload()]", {Cmd("Reload", {""})}},
        ParseCase{"[CreateGroup(\"A, B\")]", {Cmd("CreateGroup", {"A, B"})}},
        ParseCase{"[CreateGroup(\"Moon (new) [beta]\")]",
                  {Cmd("CreateGroup", {"Moon (new) [beta]"})}},
        ParseCase{"[CreateGroup(\"say \"\"hi\"\"\")]", {Cmd("CreateGroup", {"say \"hi\""})}},
        ParseCase{"[CreateGroup(\"\")]", {Cmd("CreateGroup", {""})}},
        ParseCase{"[CreateGroup( \" keep blanks \" ,x)]",
                  {Cmd("CreateGroup", {" keep blanks ", "x"})}},
        ParseCase{"[CreateGroup(Lune été)]", {Cmd("CreateGroup", {"Lune été"})}},
        ParseCase{"[CreateGroup(Q)][AddItem(/q,Q)] [AddItem(/r,R)]",
                  {Cmd("CreateGroup", {"Q"}), Cmd("AddItem", {"/q", "Q"}),
                   Cmd("AddItem", {"/r", "R"})}}));

class MalformedText : public testing::TestWithParam<const char*> {};

TEST_P(MalformedText, IsRefusedWholeWithAReason) {
  const ParsedCommands parsed = ParseCommandText(QString::fromUtf8(GetParam()));
  EXPECT_FALSE(parsed.ok()) << GetParam();
  // A good command before the bad one is dropped too: [CreateGroup(Q)][AddItem(/q,Q] gives
  // nothing, so a caller cannot carry out half a text.
  EXPECT_TRUE(parsed.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedText,
    testing::Values("", "   ", "CreateGroup(Q)", "[CreateGroup(Q)", "[CreateGroup(Q]",
                    "[CreateGroup(Q))]", "[(Q)]", "[Create Group(Q)]", "[CreateGroup(Q)]x",
                    "[CreateGroup(Q)][AddItem(/q,Q]", "[CreateGroup(\"Q)]", "[CreateGroup(\"Q\"x)]",
                    "[CreateGroup(a\"b)]", "[CreateGroup(a(b)]", "[CreateGroup(a[b)]",
                    "[CreateGroup(a]b)]", "[CreateGroup(Q)]]", "[[CreateGroup(Q)]"));

TEST(CommandParserTest, ReasonSaysWhere) {
  // Positions count from 1: the bracket is at index 14, after "[", the eleven letters of
  // CreateGroup, "(" and Q, and is reported as 15.
  EXPECT_EQ(ParseCommandText(u"[CreateGroup(Q]").error,
            QStringLiteral("']' in an unquoted argument at position 15"));
  // The open quote takes in the ")]" as text, so the parser notices the fault when the text runs
  // out and reports the end, not a position.
  EXPECT_EQ(ParseCommandText(u"[CreateGroup(\"Q)]").error,
            QStringLiteral("missing closing quote at end of text"));
}

}  // namespace
}  // namespace progman
