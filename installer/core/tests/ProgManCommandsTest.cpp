#include "ProgManCommands.h"

#include <gtest/gtest.h>

#include "CommandLineWords.h"
#include "CommandPrinting.h"
#include "CommandText.h"

namespace installer {
namespace {

using progman::protocol::Command;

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
      {DeleteGroupCommand("Quelin"), "[DeleteGroup(Quelin)]"},
      {DeleteGroupCommand("Moon, and more"), "[DeleteGroup(\"Moon, and more\")]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.command, c.expected);
  // Nothing is cut here: the conversation refuses an over-long command whole.
  EXPECT_EQ(GroupCommand(std::string(300, 'g'), "").size(), 300u + 15u);
}

// Values built to break the command text: separators, quotes, blanks and other white space
// at the ends, line ends, non-ASCII text.
const std::string kHostileValues[] = {
    "",
    "Quelin",
    "Moon, and more",
    "Say \"hi\"",
    "\"",
    "g(1)",
    "[x]",
    ")]",
    "](",
    " lead",
    "trail ",
    "\ttab",
    "line\n",
    "two\nlines",
    "\r",
    "\vvertical",
    "nbsp\xC2\xA0",
    "\xE3\x80\x80wide",
    "Lune été",
    "moon \xF0\x9F\x8C\x99",
    "a,b,c",
    "\"quoted\", (and) [bracketed]",
    "back\\slash\\",
    "~/x",
    "%f $HOME `x` ;|&",
};

std::vector<Command> Parsed(const std::string& text) {
  const auto parsed = progman::protocol::ParseCommandText(text);
  EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error().message;
  return parsed.ok() ? *parsed : std::vector<Command>{};
}

// Everything the installer can send reads back in ProgMan as the command it meant.
TEST(ProgManCommands, EveryCommandReadsBackAsMeant) {
  for (const std::string& a : kHostileValues) {
    EXPECT_EQ(Parsed(DeleteGroupCommand(a)), (std::vector<Command>{{"DeleteGroup", {a}}})) << a;
    for (const std::string& b : {std::string(), std::string("x"), a}) {
      SCOPED_TRACE("values <" + a + "> <" + b + ">");
      EXPECT_EQ(
          Parsed(GroupCommand(a, b)),
          (std::vector<Command>{{"CreateGroup", b.empty() ? std::vector{a} : std::vector{a, b}}}));
      EXPECT_EQ(Parsed(WindowsItemCommand({a, b})), (std::vector<Command>{{"AddItem", {a, b}}}));
      // Group and item go in one text.
      EXPECT_EQ(Parsed(GroupCommand(a, "") + WindowsItemCommand({b, a})),
                (std::vector<Command>{{"CreateGroup", {a}}, {"AddItem", {b, a}}}));

      const std::string dir = "/home/u/" + a + "/";
      const std::vector<Command> item =
          Parsed(ProgramItemCommand(dir, {"Q" + b, a, b.empty() ? "icon" : b, b}));
      ASSERT_EQ(item.size(), 1u);
      ASSERT_EQ(item[0].arguments.size(), b.empty() ? 3u : 4u);
      EXPECT_EQ(item[0].name, "AddItem");
      // The program's path is the one word of the item's command line.
      EXPECT_EQ(progman::protocol::SplitCommandLine(item[0].arguments[0]),
                std::vector<std::string>{dir + "Q" + b});
      EXPECT_EQ(item[0].arguments[1], a);
      EXPECT_EQ(item[0].arguments[2], b.empty() ? "icon" : b);
      if (!b.empty()) {
        EXPECT_EQ(item[0].arguments[3], b);
      }
    }
  }
}

}  // namespace
}  // namespace installer
