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
      {ProgramItemCommand("/my [q]/", {"A", "t", "", ""}), "[AddItem(\"/my [q]/A\",t)]"},
      {WindowsItemCommand({"notepad x.txt", "Notes"}), "[AddItem(notepad x.txt,Notes)]"},
      {WindowsItemCommand({"calc", ""}), "[AddItem(calc,)]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.command, c.expected);
  // Nothing is cut here: the conversation refuses an over-long command whole.
  EXPECT_EQ(GroupCommand(std::string(300, 'g'), "").size(), 300u + 15u);
}

}  // namespace
}  // namespace installer
