// ProgMan's command text under fuzzing. The input is an execute request, read
// as UTF-8 and, when its length allows, as UTF-16 as well. A request is
// understood in full or not at all, and what was understood, written out
// again with every argument quoted, must read back as the same commands.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "CommandParser.h"
#include "FuzzCheck.h"

namespace {

using fuzz::Require;

bool IsNameChar(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'_';
}

// "[Name]" for no arguments, otherwise "[Name("a","b""c")]".
QString Written(const std::vector<progman::Command>& commands) {
  QString text;
  for (const progman::Command& command : commands) {
    text += u'[' + command.name;
    if (!command.arguments.isEmpty()) {
      QStringList quoted;
      for (QString argument : command.arguments)
        quoted.append(u'"' + argument.replace(u'"', QStringLiteral("\"\"")) + u'"');
      text += u'(' + quoted.join(u',') + u')';
    }
    text += u']';
  }
  return text;
}

void CheckParse(QStringView text) {
  const progman::ParsedCommands parsed = progman::ParseCommandText(text);
  if (!parsed.ok()) {
    Require(parsed.commands.empty(), "a request with an error carries out nothing");
    return;
  }
  Require(!parsed.commands.empty(), "an understood request holds a command");
  for (const progman::Command& command : parsed.commands) {
    Require(!command.name.isEmpty() &&
                std::all_of(command.name.begin(), command.name.end(), IsNameChar),
            "a command name is letters, digits and underscores");
  }
  const progman::ParsedCommands reread = progman::ParseCommandText(Written(parsed.commands));
  Require(reread.ok() && reread.commands == parsed.commands,
          "understood commands written out read back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckParse(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  // Unpaired surrogates and the like reach the parser only this way.
  std::vector<char16_t> units(size / sizeof(char16_t));
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
  CheckParse(QStringView(units.data(), static_cast<qsizetype>(units.size())));
  return 0;
}
