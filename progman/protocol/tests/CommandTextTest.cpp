#include "CommandText.h"

#include <gtest/gtest.h>

#include "CommandPrinting.h"

namespace progman::protocol {
namespace {

TEST(CommandText, WellFormedTextGivesItsCommands) {
  const struct {
    const char* text;
    std::vector<Command> expected;
  } cases[] = {
      {"[CreateGroup(Quelin)]", {{"CreateGroup", {"Quelin"}}}},
      {"[CreateGroup(Quelin,quelin.grp)]", {{"CreateGroup", {"Quelin", "quelin.grp"}}}},
      {"[AddItem(/home/u/quelin/QUELIN4,Quelin 4,quelin.png,0)]",
       {{"AddItem", {"/home/u/quelin/QUELIN4", "Quelin 4", "quelin.png", "0"}}}},
      // blanks around plain arguments and around the whole command do not count
      {"  [ AddItem ( a b , c )  ]  ", {{"AddItem", {"a b", "c"}}}},
      // nor does other white space at a plain argument's ends
      {"[AddItem(\v a\xC2\xA0,\xE3\x80\x80 b\f)]", {{"AddItem", {"a", "b"}}}},
      {"[AddItem(/x/prog,)]", {{"AddItem", {"/x/prog", ""}}}},
      {"[AddItem(,,)]", {{"AddItem", {"", "", ""}}}},
      {"[Reload]", {{"Reload", {}}}},
      {"[Reload()]", {{"Reload", {""}}}},
      {"[CreateGroup(\"A, B\")]", {{"CreateGroup", {"A, B"}}}},
      {"[CreateGroup(\"Moon (new) [beta]\")]", {{"CreateGroup", {"Moon (new) [beta]"}}}},
      {"[CreateGroup(\"say \"\"hi\"\"\")]", {{"CreateGroup", {"say \"hi\""}}}},
      {"[CreateGroup(\"\")]", {{"CreateGroup", {""}}}},
      {"[CreateGroup( \" keep blanks \" ,x)]", {{"CreateGroup", {" keep blanks ", "x"}}}},
      {"[CreateGroup(Lune été)]", {{"CreateGroup", {"Lune été"}}}},
      {"[CreateGroup(Q)][AddItem(/q,Q)] [AddItem(/r,R)]",
       {{"CreateGroup", {"Q"}}, {"AddItem", {"/q", "Q"}}, {"AddItem", {"/r", "R"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseCommandText(c.text);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    EXPECT_EQ(*parsed, c.expected);
  }
}

TEST(CommandText, MalformedTextIsRefusedWholeWithAReason) {
  const char* const cases[] = {"",
                               "   ",
                               "CreateGroup(Q)",
                               "[CreateGroup(Q)",
                               "[CreateGroup(Q]",
                               "[CreateGroup(Q))]",
                               "[(Q)]",
                               "[Create Group(Q)]",
                               "[CreateGroup(Q)]x",
                               "[CreateGroup(Q)][AddItem(/q,Q]",
                               "[CreateGroup(\"Q)]",
                               "[CreateGroup(\"Q\"x)]",
                               "[CreateGroup(a\"b)]",
                               "[CreateGroup(a(b)]",
                               "[CreateGroup(a[b)]",
                               "[CreateGroup(a]b)]",
                               "[CreateGroup(Q)]]",
                               "[[CreateGroup(Q)]"};
  for (const char* text : cases) {
    const auto parsed = ParseCommandText(text);
    ASSERT_FALSE(parsed.ok()) << text;
    EXPECT_FALSE(parsed.error().message.empty()) << text;
  }
}

TEST(CommandText, ReasonSaysWhereCountingUtf16Units) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"[CreateGroup(Q]", "']' in an unquoted argument at position 15"},
      {"[CreateGroup(\"Q)]", "missing closing quote at end of text"},
      {"[CreateGroup(été]", "']' in an unquoted argument at position 17"},
      {"[CreateGroup(\xF0\x9F\x8C\x99]", "']' in an unquoted argument at position 16"},
      {"", "empty command text"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseCommandText(c.text);
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.error().message, c.reason) << c.text;
  }
}

TEST(CommandText, NamesCompareWithoutCase) {
  EXPECT_TRUE(IsCommand({"addITEM", {}}, kAddItem));
  EXPECT_FALSE(IsCommand({"AddItems", {}}, kAddItem));
  EXPECT_FALSE(IsCommand({"Add", {}}, kAddItem));
}

// Whatever a value holds, quoted it reads back as itself, alone and among others.
TEST(CommandText, EveryQuotedValueReadsBackTheSame) {
  const std::string values[] = {"",
                                "Quelin",
                                "Moon, and more",
                                "Say \"hi\"",
                                "\"",
                                "\"\"",
                                "g(1)",
                                "[x]",
                                ")]",
                                " lead",
                                "trail ",
                                "\ttab",
                                "line\n",
                                "\r",
                                "\vvertical",
                                "form\f",
                                "nbsp\xC2\xA0",
                                "\xE3\x80\x80ideographic",
                                "\xE2\x80\xA8",
                                "inner  blanks",
                                "Lune été",
                                "moon \xF0\x9F\x8C\x99",
                                "a,b,c",
                                "\"quoted\", (and) [bracketed]"};
  for (const std::string& value : values) {
    const Command command{"AddItem", {value, value + value, "x"}};
    const auto parsed = ParseCommandText(FormatCommand(command) + FormatCommand(command));
    ASSERT_TRUE(parsed.ok()) << value << ": " << parsed.error().message;
    EXPECT_EQ(*parsed, (std::vector<Command>{command, command})) << value;
  }
}

TEST(CommandText, PlainValuesStayPlain) {
  EXPECT_EQ(FormatCommand({"CreateGroup", {"Quelin", "quelin.grp"}}),
            "[CreateGroup(Quelin,quelin.grp)]");
  EXPECT_EQ(FormatCommand({"Reload", {}}), "[Reload]");
  EXPECT_EQ(FormatCommand({"Reload", {""}}), "[Reload()]");
  EXPECT_EQ(QuoteArgument("x\xC2\xA0"), "\"x\xC2\xA0\"");
}

}  // namespace
}  // namespace progman::protocol
