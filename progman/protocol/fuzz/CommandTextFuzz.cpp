// ProgMan's command text under fuzzing. The input is an execute request as the bytes a
// client sends (UTF-8, or anything else). A request is understood in full or not at all,
// and what was understood, written out again as the installer writes it, must read back as
// the same commands; so must the same commands written with every argument quoted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CommandText.h"
#include "FuzzCheck.h"

namespace {

using fuzz::Require;
using progman::protocol::Command;
using progman::protocol::ParseCommandText;

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "[Name]" for no arguments, otherwise "[Name("a","b""c")]".
std::string AllQuoted(const std::vector<Command>& commands) {
  std::string text;
  for (const Command& command : commands) {
    text += '[' + command.name;
    if (!command.arguments.empty()) {
      text += '(';
      for (std::size_t i = 0; i < command.arguments.size(); ++i) {
        if (i > 0) text += ',';
        text += '"';
        for (const char c : command.arguments[i])
          text += c == '"' ? std::string("\"\"") : std::string(1, c);
        text += '"';
      }
      text += ')';
    }
    text += ']';
  }
  return text;
}

std::string AsFormatted(const std::vector<Command>& commands) {
  std::string text;
  for (const Command& command : commands) text += progman::protocol::FormatCommand(command);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseCommandText(text);
  if (!parsed) {
    Require(!parsed.error().message.empty(), "a refused request says why");
    return 0;
  }
  Require(!parsed->empty(), "an understood request holds a command");
  for (const Command& command : *parsed) {
    Require(
        !command.name.empty() && std::all_of(command.name.begin(), command.name.end(), IsNameChar),
        "a command name is letters, digits and underscores");
  }
  for (const std::string& written : {AllQuoted(*parsed), AsFormatted(*parsed)}) {
    const auto reread = ParseCommandText(written);
    Require(reread.ok() && *reread == *parsed,
            "understood commands written out read back the same");
  }
  return 0;
}
