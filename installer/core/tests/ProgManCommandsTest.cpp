#include <gtest/gtest.h>

#include "ProgManCommands.h"

namespace installer {
namespace {

TEST(ProgManCommands, CommandTexts) {
  const struct {
    std::string command;
    std::string expected;
  } cases[] = {
      {GroupCommand("Quelin", ""), "[CreateGroup(Quelin)]"},
      {GroupCommand("Quelin", "quelin.grp"), "[CreateGroup(Quelin,quelin.grp)]"},
      {GroupCommand("", ""), "[CreateGroup()]"},
      {GroupCommand("Moon, and more", ""), "[CreateGroup(\"Moon, and more\")]"},
      {GroupCommand("Say \"hi\"", "g(1)"), "[CreateGroup(\"Say \"\"hi\"\"\",\"g(1)\")]"},
      {ProgramItemCommand("/home/u/quelin/", {"QUELIN4", "Quelin 4", "quelin.png", "0"}),
       "[AddItem(/home/u/quelin/QUELIN4,Quelin 4,quelin.png,0)]"},
      {ProgramItemCommand("/home/u/quelin/", {"QUELIN4", "Quelin 4", "quelin.png", ""}),
       "[AddItem(/home/u/quelin/QUELIN4,Quelin 4,quelin.png)]"},
      {ProgramItemCommand("/home/u/quelin/", {"README.TXT", "Read me", "", ""}),
       "[AddItem(/home/u/quelin/README.TXT,Read me)]"},
      {ProgramItemCommand("/q/", {"A", "", "", "3"}), "[AddItem(/q/A,)]"},
      {ProgramItemCommand("/my[q]/", {"A", "t", "", ""}), "[AddItem(\"/my[q]/A\",t)]"},
      // A program path with a blank is one quoted word of the command line, and that
      // line is one quoted argument of the command.
      {ProgramItemCommand("/my q/", {"A", "t", "", ""}), "[AddItem(\"\"\"/my q/A\"\"\",t)]"},
      {WindowsItemCommand({"notepad x.txt", "Notes"}), "[AddItem(notepad x.txt,Notes)]"},
      {WindowsItemCommand({"calc", ""}), "[AddItem(calc,)]"},
      {WindowsItemCommand({"calc", " x "}), "[AddItem(calc,\" x \")]"},
      {WindowsItemCommand({"calc", "x\t"}), "[AddItem(calc,\"x\t\")]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.command, c.expected);
}

TEST(ProgManCommands, ProgramPathsAreQuotedAsWindowsCommandLinesReadThem) {
  const struct {
    std::string path;
    std::string word;
  } cases[] = {
      {"/opt/q/QUELIN4", "/opt/q/QUELIN4"},
      {"/home/u/my apps/QUELIN4", R"("/home/u/my apps/QUELIN4")"},
      {"/a\\b/x", R"(/a\b/x)"},
      {"/a\\b/x y", R"("/a\b/x y")"},  // a backslash before no quote stays single
      {"/say \"hi\"/x", R"("/say \"hi\"/x")"},
      {"/a\\\"b", R"("/a\\\"b")"},  // backslashes before a quote are doubled, plus one
      {"/a b\\", R"("/a b\\")"},    // and before the closing quote
      {"/tab\there", "\"/tab\there\""},
      {"", R"("")"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandLineWord(c.path), c.word) << c.path;
  // Nothing is cut here: the conversation refuses an over-long command whole.
  EXPECT_EQ(GroupCommand(std::string(300, 'g'), "").size(), 300u + 15u);
}

}  // namespace
}  // namespace installer
