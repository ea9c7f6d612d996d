// The text of one execute request: one or more bracketed commands such as
// [CreateGroup(Quelin)][AddItem("/opt/q/QUELIN4",Quelin 4)]. The installer writes it,
// ProgMan reads it; both use these two functions so that what is sent is what is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Result.h"

namespace progman::protocol {

// The commands ProgMan carries out; names are compared without regard to ASCII case.
inline constexpr std::string_view kCreateGroup = "CreateGroup";
inline constexpr std::string_view kAddItem = "AddItem";
inline constexpr std::string_view kDeleteGroup = "DeleteGroup";
// Takes one item out of the group created or opened last.
inline constexpr std::string_view kDeleteItem = "DeleteItem";

// Longest command text handed over, in Unicode code points: the length the original
// conversation could carry. A command is never sent cut.
inline constexpr std::size_t kMaxCommandCodePoints = 255;

// Text is UTF-8 throughout.
struct Command {
  std::string name;
  std::vector<std::string> arguments;
  bool operator==(const Command&) const = default;
};

bool IsCommand(const Command& command, std::string_view name);

// A value as one argument: verbatim, or in double quotes with inner quotes doubled when it
// holds a comma, parenthesis, bracket or double quote, or starts or ends with a blank (which
// the reader would drop from a plain argument).
std::string QuoteArgument(std::string_view value);

// "[Name]" for no arguments, else "[Name(a,b)]" with every argument quoted as it needs.
std::string FormatCommand(const Command& command);

// Arguments are separated by commas. A plain argument loses the blanks around it and may not
// hold a double quote, parenthesis or bracket; an argument enclosed in double quotes keeps
// everything inside, a doubled quote standing for one. "[Name()]" has one empty argument,
// "[Name]" none. Blanks between commands are allowed. Malformed text gives an error that
// says where (positions count UTF-16 code units from 1) and no commands at all, so nothing
// of it is carried out.
quelin::Result<std::vector<Command>> ParseCommandText(std::string_view text);

}  // namespace progman::protocol
