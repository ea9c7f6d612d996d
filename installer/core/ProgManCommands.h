// The command texts sent to ProgMan. Values that hold a separator are quoted;
// nothing is cut (the conversation refuses an over-long command).
#pragma once

#include <string>

#include "InstallIni.h"

namespace installer {

// A value as one argument: verbatim, or in double quotes with inner quotes
// doubled when it holds a comma, parenthesis, bracket or double quote.
std::string CommandArgument(const std::string& value);

std::string GroupCommand(const std::string& groupTitle, const std::string& groupFile);

// `commandDir` ends in '/' (the target directory as the run left it).
std::string ProgramItemCommand(const std::string& commandDir, const TProgramItem& item);

std::string WindowsItemCommand(const TWinItem& item);

}  // namespace installer
