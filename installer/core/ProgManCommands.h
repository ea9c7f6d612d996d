// The command texts sent to ProgMan. Values that hold a separator are quoted;
// nothing is cut (the conversation refuses an over-long command).
#pragma once

#include <string>

#include "InstallIni.h"

namespace installer {

// A value as one argument: verbatim, or in double quotes with inner quotes
// doubled when it holds a comma, parenthesis, bracket or double quote, or starts or
// ends with a blank.
std::string CommandArgument(const std::string& value);

// A program path as the first word of an item's command line, which is read the way a
// Windows program reads its command line: verbatim when it holds no blank, tab or double
// quote; otherwise in double quotes, a quote inside as \" and the backslashes right
// before a quote (or before the closing one) doubled.
std::string CommandLineWord(const std::string& path);

std::string GroupCommand(const std::string& groupTitle, const std::string& groupFile);

// `commandDir` ends in '/' (the target directory as the run left it); the directory and the
// item's file name together are the program, quoted by CommandLineWord.
std::string ProgramItemCommand(const std::string& commandDir, const TProgramItem& item);

std::string WindowsItemCommand(const TWinItem& item);

}  // namespace installer
