#include "RemovalMenu.h"

#include <algorithm>

#include "CommandText.h"
#include "ProgManCommands.h"
#include "Utf8Text.h"

namespace installer {
namespace {

std::size_t CodePoints(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuation = 0x80;
    return (static_cast<unsigned char>(c) & kContinuationMask) != kContinuation;
  }));
}

struct OthersItem {
  const RecordedItem* item;
  const InstallRecord* record;
};

// The other installations' items of `group`, the newest first.
std::vector<OthersItem> ItemsOfGroup(const std::vector<InstallRecord>& others,
                                     const std::string& group) {
  std::vector<OthersItem> found;
  for (const InstallRecord& other : others) {
    for (const RecordedItem& item : other.items) {
      if (EqualsIgnoringAsciiCase(item.group, group)) found.push_back({&item, &other});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const OthersItem& a, const OthersItem& b) {
    return a.item->order > b.item->order;
  });
  return found;
}

}  // namespace

MenuRemoval PlanMenuRemoval(const InstallRecord& record, const std::vector<InstallRecord>& others) {
  MenuRemoval plan;
  for (const std::string& group : record.groups) {
    const std::string deleteGroup = DeleteGroupCommand(group);
    // A DeleteGroup is as long as the CreateGroup of the same name, the shortest it had.
    if (CodePoints(deleteGroup) > progman::protocol::kMaxCommandCodePoints) {
      plan.groupsNeverMade.push_back(group);
      continue;
    }
    const std::vector<OthersItem> kept = ItemsOfGroup(others, group);
    if (kept.empty()) {
      plan.commands.push_back({deleteGroup, "the menu group " + group + " was not deleted"});
      plan.groupsDeleted.push_back(group);
      continue;
    }
    plan.groupsKept.push_back(group);
    // Items are handed to the group opened last: opened as its newest items opened it.
    const auto opener = std::find_if(kept.begin(), kept.end(), [](const OthersItem& other) {
      return !other.item->groupCommand.empty();
    });
    const std::string openGroup =
        opener != kept.end() ? opener->item->groupCommand : GroupCommand(group, "");
    std::vector<MenuCommand> changes;
    for (const RecordedItem& item : record.items) {
      if (!EqualsIgnoringAsciiCase(item.group, group) || item.title.empty()) continue;
      const auto newest = std::find_if(kept.begin(), kept.end(), [&](const OthersItem& other) {
        return other.item->title == item.title;
      });
      if (newest == kept.end()) {
        changes.push_back(
            {DeleteItemCommand(item.title), "the menu item " + item.title + " was not deleted"});
        plan.itemsDeleted.push_back({group, item.title});
      } else if (item.order > newest->item->order) {  // the menu shows this installation's
        const ItemPutBack back{item.title, newest->record->directory};
        if (newest->item->itemCommand.empty()) {
          plan.itemsNotPutBack.push_back(back);
          continue;
        }
        const std::string undone =
            "the menu item " + item.title + " of " + back.directory + " was not put back";
        changes.push_back({newest->item->groupCommand, undone});
        changes.push_back({newest->item->itemCommand, undone});
        plan.itemsPutBack.push_back(back);
      }
    }
    if (changes.empty()) continue;
    plan.commands.push_back({openGroup, "the menu group " + group + " was not opened"});
    plan.commands.insert(plan.commands.end(), changes.begin(), changes.end());
  }
  return plan;
}

}  // namespace installer
