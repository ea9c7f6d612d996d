#pragma once

// What the command line of a program item names: a program with its arguments, or a
// document to open with the desktop's default application.

#include <QString>
#include <QStringList>

namespace progman {

struct ResolvedCommandLine {
  QString program;        // absolute path of an existing file, or a name for PATH
  QStringList arguments;  // the blank-separated words after the program
  bool found = false;     // `program` is an existing file or directory
  bool document = false;  // found, but not something to run: open it instead
  QString ProgramDirectory() const;
};

// A leading "~/" means `home`; a relative path is taken from `home` too, since a service has
// no meaningful working directory. The program is the longest blank-separated prefix that
// names an existing file (or directory); the words after it are the arguments. When no
// prefix exists, the first word is the program, to be looked up on PATH when it runs. An
// existing file without execute permission, or a directory, is a document.
ResolvedCommandLine ResolveCommandLine(const QString& commandLine, const QString& home);

// "~/x" to "<home>/x"; anything else unchanged.
QString ExpandHome(const QString& path, const QString& home);

}  // namespace progman
