#include "CommandSession.h"

namespace progman {

namespace {

constexpr qsizetype kMaxCreateGroupArguments = 2;
constexpr qsizetype kMaxAddItemArguments = 4;

// An answer is one line, whatever the reason says.
QString OneLine(QString text) {
  text.replace(u'\n', u' ');
  text.replace(u'\r', u' ');
  return text;
}

}  // namespace

QString CommandSession::Execute(QStringView text) {
  const ParsedCommands parsed = ParseCommandText(text);
  if (!parsed.ok()) return OneLine(QStringLiteral("ERROR ") + parsed.error);
  for (const Command& command : parsed.commands) {
    const QString error = Carry(command);
    if (!error.isEmpty()) return OneLine(QStringLiteral("ERROR %1: %2").arg(command.name, error));
  }
  return QStringLiteral("OK");
}

QString CommandSession::Carry(const Command& command) {
  if (command.name.compare(QLatin1String("CreateGroup"), Qt::CaseInsensitive) == 0)
    return CreateGroup(command.arguments);
  if (command.name.compare(QLatin1String("AddItem"), Qt::CaseInsensitive) == 0)
    return AddItem(command.arguments);
  return QStringLiteral("unknown command");
}

QString CommandSession::CreateGroup(const QStringList& arguments) {
  if (arguments.isEmpty() || arguments.size() > kMaxCreateGroupArguments)
    return QStringLiteral("takes a group name and an optional group file");
  if (arguments[0].trimmed().isEmpty()) return QStringLiteral("the group name is empty");
  ProgramGroup group = writer_.GroupNamed(arguments[0]);
  const QString error = writer_.WriteGroup(group, arguments.value(1));
  if (error.isEmpty()) group_ = std::move(group);
  return error;
}

QString CommandSession::AddItem(const QStringList& arguments) {
  if (arguments.isEmpty() || arguments.size() > kMaxAddItemArguments)
    return QStringLiteral("takes a command line, a title, an icon file and an icon number");
  if (!group_) return QStringLiteral("no group has been created or opened");
  return writer_.WriteItem(
      *group_, {arguments.value(0), arguments.value(1), arguments.value(2), arguments.value(3)});
}

}  // namespace progman
