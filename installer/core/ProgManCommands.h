// The command texts sent to ProgMan, in the protocol's form. Nothing is cut (the
// conversation refuses an over-long command).
#pragma once

#include <string>

#include "InstallIni.h"

namespace installer {

std::string GroupCommand(const std::string& groupTitle, const std::string& groupFile);

// `commandDir` ends in '/' (the target directory as the run left it); the directory and the
// item's file name together are the program, the first word of the item's command line.
std::string ProgramItemCommand(const std::string& commandDir, const TProgramItem& item);

std::string WindowsItemCommand(const TWinItem& item);

// Takes the group out of the menu with every item ProgMan made for it.
std::string DeleteGroupCommand(const std::string& groupTitle);

// Takes the item of that exact title out of the group opened last.
std::string DeleteItemCommand(const std::string& title);

}  // namespace installer
