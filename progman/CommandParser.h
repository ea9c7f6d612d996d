#pragma once

// The text of one execute request: one or more bracketed commands such as
// [CreateGroup(Quelin)][AddItem("/opt/q/QUELIN4",Quelin 4)].

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace progman {

struct Command {
  QString name;
  QStringList arguments;
  bool operator==(const Command&) const = default;
};

struct ParsedCommands {
  std::vector<Command> commands;
  QString error;  // empty when the whole text was understood
  bool ok() const { return error.isEmpty(); }
};

// Arguments are separated by commas. A plain argument loses the blanks around it and may not
// hold a double quote, parenthesis or bracket; an argument enclosed in double quotes keeps
// everything inside, a doubled quote standing for one. "[Name()]" has one empty argument,
// "[Name]" none. Blanks between commands are allowed. Malformed text gives an error and no
// commands at all, so nothing of it is carried out.
ParsedCommands ParseCommandText(QStringView text);

}  // namespace progman
