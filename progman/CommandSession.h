#pragma once

// The commands of one client, carried out in the order they come: each command text gets
// one answer, "OK" or "ERROR " and a reason. A text's commands may be carried out a few at
// a time, other clients' in between. Texts stay UTF-8 bytes as they came; only the values
// the menu writer takes become Qt text.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CommandText.h"
#include "MenuWriter.h"
#include "Result.h"

namespace progman {

class CommandSession {
 public:
  explicit CommandSession(const MenuWriter& writer) : writer_(writer) {}

  // Starts on one command text. Its answer comes at once when nothing of it is to be carried
  // out: it is not UTF-8, or not well formed.
  std::optional<std::string> Begin(std::string_view text);
  // A text begun has commands still to carry out.
  bool Busy() const { return next_ < commands_.size(); }
  // Carries out the next command of the text begun; gives the text's answer once it is done,
  // after its last command or the first that failed. Answers have no line end.
  std::optional<std::string> CarryOutNext();

  // A whole text at once: Begin, then every command.
  std::string Execute(std::string_view text);

 private:
  quelin::Status<> Carry(const protocol::Command& command);
  quelin::Status<> CreateGroup(const QStringList& arguments);
  quelin::Status<> AddItem(const QStringList& arguments);
  quelin::Status<> DeleteGroup(const QStringList& arguments);
  quelin::Status<> DeleteItem(const QStringList& arguments);
  std::string EndText(std::string answer);

  const MenuWriter& writer_;
  std::optional<ProgramGroup> group_;        // the group created or opened last
  std::vector<protocol::Command> commands_;  // of the text begun
  std::size_t next_ = 0;                     // the next of them to carry out
};

}  // namespace progman
