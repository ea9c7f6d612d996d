#include "ProgManCommands.h"

#include "CommandLineWords.h"
#include "CommandText.h"

namespace installer {

using progman::protocol::Command;
using progman::protocol::FormatCommand;

std::string GroupCommand(const std::string& groupTitle, const std::string& groupFile) {
  Command command{std::string(progman::protocol::kCreateGroup), {groupTitle}};
  if (!groupFile.empty()) command.arguments.push_back(groupFile);
  return FormatCommand(command);
}

std::string ProgramItemCommand(const std::string& commandDir, const TProgramItem& item) {
  Command command{
      std::string(progman::protocol::kAddItem),
      {progman::protocol::QuoteCommandLineWord(commandDir + item.FileName), item.Title}};
  if (!item.IconFile.empty()) {
    command.arguments.push_back(item.IconFile);
    if (!item.IconNumber.empty()) command.arguments.push_back(item.IconNumber);
  }
  return FormatCommand(command);
}

std::string WindowsItemCommand(const TWinItem& item) {
  return FormatCommand({std::string(progman::protocol::kAddItem), {item.CommandLine, item.Title}});
}

std::string DeleteGroupCommand(const std::string& groupTitle) {
  return FormatCommand({std::string(progman::protocol::kDeleteGroup), {groupTitle}});
}

std::string DeleteItemCommand(const std::string& title) {
  return FormatCommand({std::string(progman::protocol::kDeleteItem), {title}});
}

}  // namespace installer
