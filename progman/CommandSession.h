#pragma once

// The commands of one client, carried out in the order they come: each command text gets
// one answer, "OK" or "ERROR " and a reason.

#include <QString>
#include <QStringView>
#include <optional>

#include "CommandParser.h"
#include "MenuWriter.h"

namespace progman {

class CommandSession {
 public:
  explicit CommandSession(const MenuWriter& writer) : writer_(writer) {}

  // Carries out every command of the text until one fails; the answer has no line end.
  QString Execute(QStringView text);

 private:
  QString Carry(const Command& command);  // error text, empty on success
  QString CreateGroup(const QStringList& arguments);
  QString AddItem(const QStringList& arguments);

  const MenuWriter& writer_;
  std::optional<ProgramGroup> group_;  // the group created or opened last
};

}  // namespace progman
