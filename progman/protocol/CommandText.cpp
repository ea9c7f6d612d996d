#include "CommandText.h"

#include <algorithm>
#include <cstdint>

#include "Utf8.h"

namespace progman::protocol {

namespace {

using quelin::Fail;
namespace utf8 = quelin::utf8;

// Blanks between the parts of a command.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The white space a plain argument loses at its ends: ASCII blanks, vertical tab, form feed
// and Unicode's separators, as Qt's QChar::isSpace counts them.
bool IsSpaceCodePoint(std::uint32_t c) {
  if (c == 0x20 || (c >= 0x09 && c <= 0x0D)) return true;
  if (c < 0x80) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Bytes of white space at the start (or end) of `text`.
std::size_t LeadingSpaceBytes(std::string_view text) {
  const utf8::Character first = utf8::DecodeAt(text, 0);
  return first.length > 0 && IsSpaceCodePoint(first.codePoint) ? first.length : 0;
}

std::size_t TrailingSpaceBytes(std::string_view text) {
  if (text.empty()) return 0;
  const std::size_t start = utf8::LastCharacterStart(text);
  const utf8::Character last = utf8::DecodeAt(text, start);
  return last.length == text.size() - start && IsSpaceCodePoint(last.codePoint) ? last.length : 0;
}

std::string_view Trimmed(std::string_view text) {
  while (const std::size_t n = LeadingSpaceBytes(text)) text.remove_prefix(n);
  while (const std::size_t n = TrailingSpaceBytes(text)) text.remove_suffix(n);
  return text;
}

// Where a reader of the text as UTF-16 would be: each code point is one unit, or two
// beyond the Basic Multilingual Plane.
std::size_t Utf16Units(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Character c = utf8::DecodeAt(text, at);
    // A byte that is no character is counted as one, as a reader's replacement would be.
    units += c.codePoint > utf8::kLastOfBasicPlane ? 2 : 1;
    at += c.length > 0 ? c.length : 1;
  }
  return units;
}

// A cursor over the text that knows how to report where it failed.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  // A NUL character at the end, which no caller takes.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Advance() { ++pos_; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) Advance();
  }
  bool Take(char c) {
    if (AtEnd() || Peek() != c) return false;
    Advance();
    return true;
  }
  quelin::Error Describe(const std::string& what) const {
    if (AtEnd()) return Fail(what + " at end of text");
    return Fail(what + " at position " + std::to_string(Utf16Units(text_.substr(0, pos_)) + 1));
  }

  std::string TakeName() {
    const std::size_t start = pos_;
    while (!AtEnd() && IsNameChar(Peek())) Advance();
    return std::string(text_.substr(start, pos_ - start));
  }

  // Reads one argument up to (not including) the ',' or ')' that ends it.
  quelin::Result<std::string> TakeArgument() {
    SkipBlanks();
    if (Take('"')) return TakeQuotedRest();
    const std::size_t start = pos_;
    while (!AtEnd() && Peek() != ',' && Peek() != ')') {
      const char c = Peek();
      if (c == '"' || c == '(' || c == '[' || c == ']')
        return Describe(std::string("'") + c + "' in an unquoted argument");
      Advance();
    }
    return std::string(Trimmed(text_.substr(start, pos_ - start)));
  }

 private:
  quelin::Result<std::string> TakeQuotedRest() {
    std::string argument;
    for (;;) {
      if (AtEnd()) return Describe("missing closing quote");
      const char c = Peek();
      Advance();
      if (c != '"') {
        argument.push_back(c);
      } else if (Take('"')) {
        argument.push_back(c);
      } else {
        break;
      }
    }
    SkipBlanks();
    if (Peek() != ',' && Peek() != ')')
      return Describe("expected ',' or ')' after a quoted argument");
    return argument;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

quelin::Result<Command> ParseOne(Reader& reader) {
  if (!reader.Take('[')) return reader.Describe("expected '['");
  reader.SkipBlanks();
  Command command;
  command.name = reader.TakeName();
  if (command.name.empty()) return reader.Describe("expected a command name");
  reader.SkipBlanks();
  if (reader.Take('(')) {
    for (;;) {
      quelin::Result<std::string> argument = reader.TakeArgument();
      if (!argument) return argument.error();
      command.arguments.push_back(std::move(argument).value());
      if (reader.Take(')')) break;
      if (!reader.Take(',')) return reader.Describe("expected ',' or ')'");
    }
    reader.SkipBlanks();
  }
  if (!reader.Take(']')) return reader.Describe("expected ']'");
  return command;
}

}  // namespace

bool IsCommand(const Command& command, std::string_view name) {
  return std::ranges::equal(command.name, name,
                            [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

std::string QuoteArgument(std::string_view value) {
  const bool spaceAtAnEnd = LeadingSpaceBytes(value) > 0 || TrailingSpaceBytes(value) > 0;
  if (!spaceAtAnEnd && value.find_first_of(",()[]\"") == std::string_view::npos)
    return std::string(value);
  std::string quoted(1, '"');
  for (const char c : value) {
    quoted.push_back(c);
    if (c == '"') quoted.push_back('"');
  }
  quoted.push_back('"');
  return quoted;
}

std::string FormatCommand(const Command& command) {
  // Built by appending (GCC 12 misreads `"literal" + string&&` at -O3).
  std::string text(1, '[');
  text.append(command.name);
  if (!command.arguments.empty()) {
    text.push_back('(');
    for (std::size_t i = 0; i < command.arguments.size(); ++i) {
      if (i > 0) text.push_back(',');
      text.append(QuoteArgument(command.arguments[i]));
    }
    text.push_back(')');
  }
  text.push_back(']');
  return text;
}

quelin::Result<std::vector<Command>> ParseCommandText(std::string_view text) {
  Reader reader(text);
  reader.SkipBlanks();
  if (reader.AtEnd()) return Fail("empty command text");
  std::vector<Command> commands;
  while (!reader.AtEnd()) {
    quelin::Result<Command> command = ParseOne(reader);
    if (!command) return command.error();
    commands.push_back(std::move(command).value());
    reader.SkipBlanks();
  }
  return commands;
}

}  // namespace progman::protocol
