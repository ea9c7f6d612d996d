#include "ProgManCommands.h"

namespace installer {

std::string CommandArgument(const std::string& value) {
  if (value.find_first_of(",()[]\"") == std::string::npos) return value;
  std::string quoted = "\"";
  for (const char c : value) {
    quoted.push_back(c);
    if (c == '"') quoted.push_back('"');
  }
  quoted.push_back('"');
  return quoted;
}

std::string GroupCommand(const std::string& groupTitle, const std::string& groupFile) {
  std::string command = "[CreateGroup(" + CommandArgument(groupTitle);
  if (!groupFile.empty()) command += "," + CommandArgument(groupFile);
  return command + ")]";
}

std::string ProgramItemCommand(const std::string& commandDir, const TProgramItem& item) {
  std::string command =
      "[AddItem(" + CommandArgument(commandDir + item.FileName) + "," + CommandArgument(item.Title);
  if (!item.IconFile.empty()) {
    command += "," + CommandArgument(item.IconFile);
    if (!item.IconNumber.empty()) command += "," + CommandArgument(item.IconNumber);
  }
  return command + ")]";
}

std::string WindowsItemCommand(const TWinItem& item) {
  return "[AddItem(" + CommandArgument(item.CommandLine) + "," + CommandArgument(item.Title) + ")]";
}

}  // namespace installer
