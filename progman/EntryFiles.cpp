#include "EntryFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "RegularFile.h"

namespace progman {

namespace {

quelin::Error Failure(const QString& message) {
  return quelin::Fail(message.toStdString());
}

}  // namespace

EntryFile ReadEntryFile(const QString& path) {
  const auto opened = quelin::OpenRegularFile(QFile::encodeName(path).toStdString());
  if (!opened) {
    const bool missing = !opened.error().notRegular && opened.error().code == ENOENT;
    return {missing ? EntryFile::Kind::kMissing : EntryFile::Kind::kTaken, {}};
  }
  // One byte more than an entry of ours may have tells a larger file.
  QByteArray bytes(kMaxEntryBytes + 1, Qt::Uninitialized);
  qsizetype size = 0;
  while (size < bytes.size()) {
    const ssize_t got = ::read(opened->get(), bytes.data() + size, bytes.size() - size);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {EntryFile::Kind::kTaken, {}};
    size += got;
  }
  if (size > kMaxEntryBytes) return {EntryFile::Kind::kTaken, {}};
  return {EntryFile::Kind::kFile, QString::fromUtf8(bytes.constData(), size)};
}

bool HoldsNoneButAFile(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode);
}

quelin::Status<> WriteEntryFile(const QString& path, const QString& contents) {
  // A save file would write through a link to wherever it points.
  if (!HoldsNoneButAFile(path))
    return Failure(QStringLiteral("cannot write %1: it is not a regular file").arg(path));
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return Failure(QStringLiteral("cannot create the folder of %1").arg(path));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return Failure(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
  file.write(contents.toUtf8());
  if (!file.commit())
    return Failure(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
  return quelin::Done{};
}

}  // namespace progman
