#include "CommandSession.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "Answers.h"
#include "Utf8.h"

namespace progman {

namespace {

using quelin::Fail;

// The values of each command in their order, as its answers name them.
constexpr std::array<std::string_view, 2> kCreateGroupValues = {"the group name", "the group file"};
constexpr std::array<std::string_view, 4> kAddItemValues = {"the command line", "the title",
                                                            "the icon file", "the icon number"};
constexpr std::array<std::string_view, 1> kDeleteGroupValues = {"the group name"};
constexpr std::array<std::string_view, 1> kDeleteItemValues = {"the title"};

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

bool IsControlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < kFirstPrintable || byte == kDelete;
}

// No value may hold a control character: a desktop entry cannot carry one as it is, and no
// name or command line of a menu needs one. The first such character is named with its
// value. (In UTF-8 no byte of a longer character is one of them.)
quelin::Status<> CheckNoControlCharacters(const protocol::Command& command,
                                          std::span<const std::string_view> valueNames) {
  for (std::size_t i = 0; i < command.arguments.size() && i < valueNames.size(); ++i) {
    const std::string& value = command.arguments[i];
    const auto control = std::ranges::find_if(value, IsControlCharacter);
    if (control == value.end()) continue;
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned char>(*control));
    return Fail(std::string(valueNames[i]) + " holds the control character " + code);
  }
  return quelin::Done{};
}

// The menu writer's side of a value: Qt text, for Qt's file types.
QStringList Arguments(const protocol::Command& command) {
  QStringList arguments;
  for (const std::string& argument : command.arguments)
    arguments.append(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
  return arguments;
}

}  // namespace

std::optional<std::string> CommandSession::Begin(std::string_view text) {
  if (!quelin::utf8::IsValid(text))
    return protocol::ErrorAnswer("the command text is not valid UTF-8");
  quelin::Result<std::vector<protocol::Command>> parsed = protocol::ParseCommandText(text);
  if (!parsed) return protocol::ErrorAnswer(parsed.error().message);
  commands_ = std::move(parsed).value();
  next_ = 0;
  return std::nullopt;
}

std::optional<std::string> CommandSession::CarryOutNext() {
  if (!Busy()) return std::nullopt;
  const protocol::Command& command = commands_[next_++];
  if (const quelin::Status<> done = Carry(command); !done)
    return EndText(protocol::ErrorAnswer(command.name + ": " + done.error().message));
  if (!Busy()) return EndText(std::string(protocol::kOkAnswer));
  return std::nullopt;
}

std::string CommandSession::EndText(std::string answer) {
  std::vector<protocol::Command>().swap(commands_);  // a long text's commands are let go
  next_ = 0;
  return answer;
}

std::string CommandSession::Execute(std::string_view text) {
  if (std::optional<std::string> refused = Begin(text)) return *std::move(refused);
  for (;;) {
    if (std::optional<std::string> answer = CarryOutNext()) return *std::move(answer);
  }
}

quelin::Status<> CommandSession::Carry(const protocol::Command& command) {
  if (protocol::IsCommand(command, protocol::kCreateGroup)) {
    if (command.arguments.empty() || command.arguments.size() > kCreateGroupValues.size())
      return Fail("takes a group name and an optional group file");
    if (auto clean = CheckNoControlCharacters(command, kCreateGroupValues); !clean) return clean;
    return CreateGroup(Arguments(command));
  }
  if (protocol::IsCommand(command, protocol::kAddItem)) {
    if (command.arguments.empty() || command.arguments.size() > kAddItemValues.size())
      return Fail("takes a command line, a title, an icon file and an icon number");
    if (auto clean = CheckNoControlCharacters(command, kAddItemValues); !clean) return clean;
    return AddItem(Arguments(command));
  }
  if (protocol::IsCommand(command, protocol::kDeleteGroup)) {
    if (command.arguments.size() != kDeleteGroupValues.size()) return Fail("takes a group name");
    if (auto clean = CheckNoControlCharacters(command, kDeleteGroupValues); !clean) return clean;
    return DeleteGroup(Arguments(command));
  }
  if (protocol::IsCommand(command, protocol::kDeleteItem)) {
    if (command.arguments.size() != kDeleteItemValues.size()) return Fail("takes a title");
    if (auto clean = CheckNoControlCharacters(command, kDeleteItemValues); !clean) return clean;
    return DeleteItem(Arguments(command));
  }
  return Fail("unknown command");
}

quelin::Status<> CommandSession::CreateGroup(const QStringList& arguments) {
  if (arguments[0].trimmed().isEmpty()) return Fail("the group name is empty");
  quelin::Result<ProgramGroup> group = writer_.GroupNamed(arguments[0]);
  if (!group) return group.error();
  quelin::Status<> written = writer_.WriteGroup(*group, arguments.value(1));
  if (written) group_ = std::move(group).value();
  return written;
}

quelin::Status<> CommandSession::DeleteGroup(const QStringList& arguments) {
  if (arguments[0].trimmed().isEmpty()) return Fail("the group name is empty");
  const std::optional<ProgramGroup> group = writer_.ExistingGroup(arguments[0]);
  if (!group) return quelin::Done{};  // nothing of it is there: removing it is done
  quelin::Status<> deleted = writer_.DeleteGroup(*group);
  // Items can no longer go into a group that is gone.
  if (deleted && group_ && group_->id == group->id) group_.reset();
  return deleted;
}

quelin::Status<> CommandSession::DeleteItem(const QStringList& arguments) {
  if (!group_) return Fail("no group has been created or opened");
  if (arguments[0].isEmpty()) return Fail("the title is empty");
  return writer_.DeleteItem(*group_, arguments[0]);
}

quelin::Status<> CommandSession::AddItem(const QStringList& arguments) {
  if (!group_) return Fail("no group has been created or opened");
  return writer_.WriteItem(
      *group_, {arguments.value(0), arguments.value(1), arguments.value(2), arguments.value(3)});
}

}  // namespace progman
