#include "ProgManCommands.h"

namespace installer {
namespace {

// Commands are built by appending (GCC 12 misreads `"literal" + string&&` at -O3).
std::string& AddArgument(std::string& command, const std::string& value) {
  return command.append(CommandArgument(value));
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string CommandArgument(const std::string& value) {
  // ProgMan drops the blanks around an argument without quotes.
  const bool blankAtAnEnd = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
  if (!blankAtAnEnd && value.find_first_of(",()[]\"") == std::string::npos) return value;
  std::string quoted(1, '"');
  for (const char c : value) {
    quoted.push_back(c);
    if (c == '"') quoted.push_back('"');
  }
  quoted.push_back('"');
  return quoted;
}

std::string CommandLineWord(const std::string& path) {
  if (!path.empty() && path.find_first_of(" \t\"") == std::string::npos) return path;
  std::string quoted(1, '"');
  std::size_t backslashes = 0;
  for (const char c : path) {
    if (c == '\\') {
      ++backslashes;
    } else {
      // Backslashes are plain unless a quote follows them.
      if (c == '"') quoted.append(backslashes + 1, '\\');
      backslashes = 0;
    }
    quoted.push_back(c);
  }
  quoted.append(backslashes, '\\');  // before the closing quote they would escape it
  quoted.push_back('"');
  return quoted;
}

std::string GroupCommand(const std::string& groupTitle, const std::string& groupFile) {
  std::string command("[CreateGroup(");
  AddArgument(command, groupTitle);
  if (!groupFile.empty()) AddArgument(command.append(","), groupFile);
  return command.append(")]");
}

std::string ProgramItemCommand(const std::string& commandDir, const TProgramItem& item) {
  std::string command("[AddItem(");
  AddArgument(command, CommandLineWord(commandDir + item.FileName));
  AddArgument(command.append(","), item.Title);
  if (!item.IconFile.empty()) {
    AddArgument(command.append(","), item.IconFile);
    if (!item.IconNumber.empty()) AddArgument(command.append(","), item.IconNumber);
  }
  return command.append(")]");
}

std::string WindowsItemCommand(const TWinItem& item) {
  std::string command("[AddItem(");
  AddArgument(command, item.CommandLine);
  AddArgument(command.append(","), item.Title);
  return command.append(")]");
}

}  // namespace installer
