#include "CommandSession.h"

#include "Answers.h"
#include "Utf8.h"

namespace progman {

namespace {

using quelin::Fail;

constexpr qsizetype kMaxCreateGroupArguments = 2;
constexpr qsizetype kMaxAddItemArguments = 4;

// The menu writer's side of a value: Qt text, for Qt's file types.
QStringList Arguments(const protocol::Command& command) {
  QStringList arguments;
  for (const std::string& argument : command.arguments)
    arguments.append(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
  return arguments;
}

}  // namespace

std::string CommandSession::Execute(std::string_view text) {
  if (!quelin::utf8::IsValid(text))
    return protocol::ErrorAnswer("the command text is not valid UTF-8");
  const auto parsed = protocol::ParseCommandText(text);
  if (!parsed) return protocol::ErrorAnswer(parsed.error().message);
  for (const protocol::Command& command : *parsed) {
    const quelin::Status<> done = Carry(command);
    if (!done) return protocol::ErrorAnswer(command.name + ": " + done.error().message);
  }
  return std::string(protocol::kOkAnswer);
}

quelin::Status<> CommandSession::Carry(const protocol::Command& command) {
  if (protocol::IsCommand(command, protocol::kCreateGroup)) return CreateGroup(Arguments(command));
  if (protocol::IsCommand(command, protocol::kAddItem)) return AddItem(Arguments(command));
  return Fail("unknown command");
}

quelin::Status<> CommandSession::CreateGroup(const QStringList& arguments) {
  if (arguments.isEmpty() || arguments.size() > kMaxCreateGroupArguments)
    return Fail("takes a group name and an optional group file");
  if (arguments[0].trimmed().isEmpty()) return Fail("the group name is empty");
  quelin::Result<ProgramGroup> group = writer_.GroupNamed(arguments[0]);
  if (!group) return group.error();
  quelin::Status<> written = writer_.WriteGroup(*group, arguments.value(1));
  if (written) group_ = std::move(group).value();
  return written;
}

quelin::Status<> CommandSession::AddItem(const QStringList& arguments) {
  if (arguments.isEmpty() || arguments.size() > kMaxAddItemArguments)
    return Fail("takes a command line, a title, an icon file and an icon number");
  if (!group_) return Fail("no group has been created or opened");
  return writer_.WriteItem(
      *group_, {arguments.value(0), arguments.value(1), arguments.value(2), arguments.value(3)});
}

}  // namespace progman
