#include "CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace progman {

namespace {

bool IsWordBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

// The program a path names, if it names an existing file or directory.
bool TakeExistingProgram(const QString& path, const QDir& base, ResolvedCommandLine& result) {
  const QFileInfo info(base.absoluteFilePath(path));
  if (!info.exists()) return false;
  result.program = QDir::cleanPath(info.absoluteFilePath());
  result.found = true;
  result.document = info.isDir() || !info.isExecutable();
  return true;
}

}  // namespace

QString ResolvedCommandLine::ProgramDirectory() const {
  return found ? QFileInfo(program).absolutePath() : QString();
}

QString ExpandHome(const QString& path, const QString& home) {
  if (path == u'~') return home;
  if (path.startsWith(QLatin1String("~/"))) return QDir(home).filePath(path.mid(2));
  return path;
}

QStringList SplitCommandLine(QStringView commandLine) {
  QStringList words;
  QString word;
  bool inWord = false;
  bool quoted = false;
  const qsizetype size = commandLine.size();
  for (qsizetype i = 0; i < size;) {
    const QChar c = commandLine[i];
    if (!quoted && IsWordBlank(c)) {
      if (inWord) words.append(std::exchange(word, QString()));
      inWord = false;
      ++i;
      continue;
    }
    inWord = true;
    if (c == u'\\') {
      qsizetype backslashes = 0;
      while (i < size && commandLine[i] == u'\\') {
        ++backslashes;
        ++i;
      }
      if (i < size && commandLine[i] == u'"') {
        word += QString(backslashes / 2, u'\\');
        if (backslashes % 2 == 1) {
          word += u'"';
          ++i;
        }
        // An even run leaves the quote to group, below.
      } else {
        word += QString(backslashes, u'\\');
      }
      continue;
    }
    if (c == u'"') {
      if (quoted && i + 1 < size && commandLine[i + 1] == u'"') {
        word += u'"';
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    word += c;
    ++i;
  }
  if (inWord) words.append(word);
  return words;
}

ResolvedCommandLine ResolveCommandLine(const QString& commandLine, const QString& home) {
  const QString expanded = ExpandHome(commandLine.trimmed(), home);
  const QDir base(home);
  ResolvedCommandLine result;
  // An unquoted path with blanks: the longest prefix that exists, as far as the first quote.
  const qsizetype firstQuote = expanded.indexOf(u'"');
  const QString unquotedStart = firstQuote < 0 ? expanded : expanded.first(firstQuote);
  // A bare name is for PATH, like a shell would do; only paths name files here.
  if (unquotedStart.contains(u'/')) {
    for (qsizetype end = unquotedStart.size(); end > 0; --end) {
      if (end < expanded.size() && !IsWordBlank(expanded[end])) continue;
      const QString candidate = expanded.first(end);
      if (!candidate.contains(u'/') || !TakeExistingProgram(candidate, base, result)) continue;
      result.arguments = SplitCommandLine(QStringView(expanded).sliced(end));
      return result;
    }
  }
  QStringList words = SplitCommandLine(expanded);
  if (words.isEmpty()) return result;
  const QString program = ExpandHome(words.takeFirst(), home);
  if (!program.contains(u'/')) {
    result.program = program;
  } else if (!TakeExistingProgram(program, base, result)) {
    result.program = QDir::cleanPath(base.absoluteFilePath(program));
  }
  result.arguments = words;
  return result;
}

}  // namespace progman
