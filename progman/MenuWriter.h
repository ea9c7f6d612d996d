#pragma once

// Program groups and items as the user's freedesktop applications menu: a group is a
// directory entry plus a merge menu that takes in every entry of the group's category; an
// item is a desktop entry of that category.

#include <QString>
#include <optional>

#include "Result.h"

namespace progman {

struct MenuDirectories {
  QString dataHome;    // $XDG_DATA_HOME
  QString configHome;  // $XDG_CONFIG_HOME
  QString home;        // for "~/" and relative paths in command lines and icon files
};

struct ProgramGroup {
  QString name;  // as the user sees it
  QString id;    // the part of file names and of the category that stands for the group
};

struct ItemRequest {
  QString commandLine;
  QString title;
  QString iconFile;
  QString iconNumber;
};

// What AddItem writes, before it is written.
struct ItemEntry {
  QString fileName;  // within the applications directory
  QString contents;
};

class MenuWriter {
 public:
  explicit MenuWriter(MenuDirectories directories);

  // The group of that name, compared without regard to case as group names are; a new
  // group gets the first name part that no other group holds, and an error when other
  // groups hold every name it may take.
  quelin::Result<ProgramGroup> GroupNamed(const QString& name) const;
  // The group of that name when a directory entry of ours holds it.
  std::optional<ProgramGroup> ExistingGroup(const QString& name) const;
  static QString CategoryOf(const ProgramGroup& group);

  QString DirectoryEntryPath(const ProgramGroup& group) const;
  QString MergeMenuPath(const ProgramGroup& group) const;
  QString ApplicationsDirectory() const;

  // Writes the group's directory entry and merge menu; a group that exists keeps its items.
  quelin::Status<> WriteGroup(const ProgramGroup& group, const QString& groupFile) const;
  // Writes the item into the group, replacing only the item of the same group with the same
  // exact title.
  quelin::Status<> WriteItem(const ProgramGroup& group, const ItemRequest& request) const;

  // Removes the group's directory entry, its merge menu and every item entry we wrote into
  // it, and nothing else.
  quelin::Status<> DeleteGroup(const ProgramGroup& group) const;
  // Removes the item entry we wrote into the group under that exact name, when there is one.
  quelin::Status<> DeleteItem(const ProgramGroup& group, const QString& name) const;

  // An error when every name the item may take belongs to other items.
  quelin::Result<ItemEntry> MakeItemEntry(const ProgramGroup& group,
                                          const ItemRequest& request) const;
  static QString FormatDirectoryEntry(const ProgramGroup& group, const QString& groupFile);
  static QString FormatMergeMenu(const ProgramGroup& group);

 private:
  // The names the group's item of that name has or may take.
  struct ItemNames {
    QString ours;
    QString firstFree;
  };
  ItemNames ItemFileNames(const ProgramGroup& group, const QString& name) const;

  MenuDirectories directories_;
};

}  // namespace progman
