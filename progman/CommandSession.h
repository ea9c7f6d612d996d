#pragma once

// The commands of one client, carried out in the order they come: each command text gets
// one answer, "OK" or "ERROR " and a reason. Texts stay UTF-8 bytes as they came; only the
// values the menu writer takes become Qt text.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "CommandText.h"
#include "MenuWriter.h"
#include "Result.h"

namespace progman {

class CommandSession {
 public:
  explicit CommandSession(const MenuWriter& writer) : writer_(writer) {}

  // Carries out every command of the text until one fails; the answer has no line end.
  std::string Execute(std::string_view text);

 private:
  quelin::Status<> Carry(const protocol::Command& command);
  quelin::Status<> CreateGroup(const QStringList& arguments);
  quelin::Status<> AddItem(const QStringList& arguments);
  quelin::Status<> DeleteGroup(const QStringList& arguments);

  const MenuWriter& writer_;
  std::optional<ProgramGroup> group_;  // the group created or opened last
};

}  // namespace progman
