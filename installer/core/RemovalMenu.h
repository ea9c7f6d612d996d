// What taking one installation out does to the menu, where installations
// meet: an item belongs to the installation whose record made it last, so
// removing one puts back the items of the others that it had replaced, and
// a group goes only when no other installation keeps an item in it.
#pragma once

#include <string>
#include <vector>

#include "InstallRecord.h"

namespace installer {

// One command for ProgMan, and what is left undone when it fails.
struct MenuCommand {
  std::string text;
  std::string undone;  // "the menu group Quelin was not deleted"
};

struct ItemPutBack {
  std::string title;
  std::string directory;  // of the installation it belongs to
};

struct MenuRemoval {
  std::vector<MenuCommand> commands;  // in the order they are to be handed over
  std::vector<std::string> groupsDeleted{};
  // Kept, because another installation's items are in them.
  std::vector<std::string> groupsKept{};
  // Never made: ProgMan cannot have been handed their commands (too long).
  std::vector<std::string> groupsNeverMade{};
  std::vector<RecordedItem> itemsDeleted{};  // no other installation has one of its title
  std::vector<ItemPutBack> itemsPutBack{};
  // Replaced by this installation, of another whose record cannot make them again.
  std::vector<ItemPutBack> itemsNotPutBack{};
};

// `others`: the records of the other installations that are still there.
MenuRemoval PlanMenuRemoval(const InstallRecord& record, const std::vector<InstallRecord>& others);

}  // namespace installer
