#include "CommandParser.h"

namespace progman {

namespace {

bool IsBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsNameChar(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'_';
}

// A cursor over the text that knows how to report where it failed.
class Reader {
 public:
  explicit Reader(QStringView text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  QChar Peek() const { return AtEnd() ? QChar() : text_[pos_]; }
  void Advance() { ++pos_; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) Advance();
  }
  // Peek gives a null character at the end, which no caller takes.
  bool Take(QChar c) {
    if (Peek() != c) return false;
    Advance();
    return true;
  }
  QString Describe(const QString& what) const {
    if (AtEnd()) return QStringLiteral("%1 at end of text").arg(what);
    return QStringLiteral("%1 at position %2").arg(what).arg(pos_ + 1);
  }

  QString TakeName() {
    const qsizetype start = pos_;
    while (!AtEnd() && IsNameChar(Peek())) Advance();
    return text_.sliced(start, pos_ - start).toString();
  }

  // Reads one argument up to (not including) the ',' or ')' that ends it.
  bool TakeArgument(QString& argument, QString& error) {
    SkipBlanks();
    if (Take(u'"')) return TakeQuotedRest(argument, error);
    const qsizetype start = pos_;
    while (!AtEnd() && Peek() != u',' && Peek() != u')') {
      const QChar c = Peek();
      if (c == u'"' || c == u'(' || c == u'[' || c == u']') {
        error = Describe(QStringLiteral("'%1' in an unquoted argument").arg(c));
        return false;
      }
      Advance();
    }
    argument = text_.sliced(start, pos_ - start).trimmed().toString();
    return true;
  }

 private:
  bool TakeQuotedRest(QString& argument, QString& error) {
    for (;;) {
      if (AtEnd()) {
        error = Describe(QStringLiteral("missing closing quote"));
        return false;
      }
      const QChar c = Peek();
      Advance();
      if (c != u'"') {
        argument.append(c);
      } else if (Peek() == u'"') {
        argument.append(c);
        Advance();
      } else {
        break;
      }
    }
    SkipBlanks();
    if (Peek() != u',' && Peek() != u')') {
      error = Describe(QStringLiteral("expected ',' or ')' after a quoted argument"));
      return false;
    }
    return true;
  }

  QStringView text_;
  qsizetype pos_ = 0;
};

bool ParseOne(Reader& reader, Command& command, QString& error) {
  if (!reader.Take(u'[')) {
    error = reader.Describe(QStringLiteral("expected '['"));
    return false;
  }
  reader.SkipBlanks();
  command.name = reader.TakeName();
  if (command.name.isEmpty()) {
    error = reader.Describe(QStringLiteral("expected a command name"));
    return false;
  }
  reader.SkipBlanks();
  if (reader.Take(u'(')) {
    for (;;) {
      QString argument;
      if (!reader.TakeArgument(argument, error)) return false;
      command.arguments.append(argument);
      if (reader.Take(u')')) break;
      if (!reader.Take(u',')) {
        error = reader.Describe(QStringLiteral("expected ',' or ')'"));
        return false;
      }
    }
    reader.SkipBlanks();
  }
  if (!reader.Take(u']')) {
    error = reader.Describe(QStringLiteral("expected ']'"));
    return false;
  }
  return true;
}

}  // namespace

ParsedCommands ParseCommandText(QStringView text) {
  ParsedCommands result;
  Reader reader(text);
  reader.SkipBlanks();
  if (reader.AtEnd()) {
    result.error = QStringLiteral("empty command text");
    return result;
  }
  while (!reader.AtEnd()) {
    Command command;
    if (!ParseOne(reader, command, result.error)) {
      result.commands.clear();
      return result;
    }
    result.commands.push_back(std::move(command));
    reader.SkipBlanks();
  }
  return result;
}

}  // namespace progman
