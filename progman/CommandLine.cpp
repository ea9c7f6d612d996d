#include "CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace progman {

QString ResolvedCommandLine::ProgramDirectory() const {
  return found ? QFileInfo(program).absolutePath() : QString();
}

QString ExpandHome(const QString& path, const QString& home) {
  if (path == u'~') return home;
  if (path.startsWith(QLatin1String("~/"))) return QDir(home).filePath(path.mid(2));
  return path;
}

ResolvedCommandLine ResolveCommandLine(const QString& commandLine, const QString& home) {
  const QString expanded = ExpandHome(commandLine.trimmed(), home);
  const QStringList words = expanded.split(u' ');
  const QDir base(home);
  ResolvedCommandLine result;
  for (qsizetype count = words.size(); count > 0; --count) {
    const QString candidate = words.first(count).join(u' ');
    // A bare name is for PATH, like a shell would do; only paths name files here.
    if (!candidate.contains(u'/')) continue;
    const QFileInfo info(base.absoluteFilePath(candidate));
    if (!info.exists()) continue;
    result.program = QDir::cleanPath(info.absoluteFilePath());
    result.found = true;
    result.document = info.isDir() || !info.isExecutable();
    for (const QString& word : words.sliced(count)) {
      if (!word.isEmpty()) result.arguments.append(word);
    }
    return result;
  }
  QStringList nonEmpty;
  for (const QString& word : words) {
    if (!word.isEmpty()) nonEmpty.append(word);
  }
  if (nonEmpty.isEmpty()) return result;
  result.program = nonEmpty.takeFirst();
  result.arguments = nonEmpty;
  return result;
}

}  // namespace progman
