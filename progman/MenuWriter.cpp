#include "MenuWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "CommandLine.h"
#include "DesktopEntryFormat.h"
#include "EntryFiles.h"

namespace progman {

namespace {

// Every file we write starts with this, so that ours are told apart from the user's own.
const QString kFilePrefix = QStringLiteral("progman-");
const QString kCategoryPrefix = QStringLiteral("X-ProgMan-");
const QString kDocumentOpener = QStringLiteral("xdg-open");
const QLatin1String kIconThemeExtensions[] = {QLatin1String(".png"), QLatin1String(".svg"),
                                              QLatin1String(".xpm")};

bool IsAllDigits(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// A bare icon file name as an icon theme name: the theme names carry no image extension.
QString IconThemeName(const QString& fileName) {
  for (const QLatin1String extension : kIconThemeExtensions) {
    if (fileName.size() > extension.size() && fileName.endsWith(extension, Qt::CaseInsensitive))
      return fileName.chopped(extension.size());
  }
  return fileName;
}

QString KeyLine(const QString& key, const QString& value) {
  return key + u'=' + value + u'\n';
}

// The hash lengths tried, in hex digits and in order, after the plain name, should two
// texts clean to one name; the last is the whole SHA-1, so two files of different texts
// never meet.
constexpr qsizetype kCollisionHashDigits[] = {8, 16, kSha1HexDigits};

// The names a file may have, `base` first, then `base` with ever longer hashes of
// `identity`: the first whose file is `ours`, and the first that is free; either is empty
// when there is none. A name is usable only when `othersUsable` says the further files it
// stands for may be written.
struct NameChoice {
  QString ours;
  QString firstFree;
  QString Chosen() const { return ours.isEmpty() ? firstFree : ours; }
};
template <typename PathOf, typename IsOurs, typename OthersUsable>
NameChoice ChooseName(const QString& base, const QString& identity, PathOf pathOf, IsOurs isOurs,
                      OthersUsable othersUsable) {
  QStringList names{base};
  for (const qsizetype digits : kCollisionHashDigits)
    names.append(base + u'-' + HashOf(identity, digits));
  NameChoice choice;
  for (const QString& name : names) {
    if (!othersUsable(name)) continue;
    const EntryFile entry = ReadEntryFile(pathOf(name));
    if (entry.kind == EntryFile::Kind::kMissing) {
      if (choice.firstFree.isEmpty()) choice.firstFree = name;
    } else if (entry.kind == EntryFile::Kind::kFile && isOurs(entry.contents)) {
      choice.ours = name;
      break;
    }
  }
  return choice;
}

// The names a group of that name has or may take; `forWriting`: only names whose merge menu
// may be written.
NameChoice GroupNames(const MenuWriter& writer, const QString& name, bool forWriting) {
  const QString folded = name.toCaseFolded();
  return ChooseName(
      FileNamePart(name, QStringLiteral("group")), folded,
      [&writer](const QString& candidate) {
        return writer.DirectoryEntryPath({{}, candidate});
      },
      [&folded](const QString& contents) {
        return EntryValue(contents, u"Name").toCaseFolded() == folded;
      },
      [&writer, forWriting](const QString& candidate) {
        return !forWriting || HoldsNoneButAFile(writer.MergeMenuPath({{}, candidate}));
      });
}

}  // namespace

MenuWriter::MenuWriter(MenuDirectories directories) : directories_(std::move(directories)) {}

quelin::Result<ProgramGroup> MenuWriter::GroupNamed(const QString& name) const {
  const QString id = GroupNames(*this, name, true).Chosen();
  if (id.isEmpty()) return quelin::Fail("no free file name for the group");
  return ProgramGroup{name, id};
}

std::optional<ProgramGroup> MenuWriter::ExistingGroup(const QString& name) const {
  const QString id = GroupNames(*this, name, false).ours;
  if (id.isEmpty()) return std::nullopt;
  return ProgramGroup{name, id};
}

QString MenuWriter::CategoryOf(const ProgramGroup& group) {
  return kCategoryPrefix + group.id;
}

QString MenuWriter::DirectoryEntryPath(const ProgramGroup& group) const {
  return QDir(directories_.dataHome)
      .filePath(QStringLiteral("desktop-directories/") + kFilePrefix + group.id +
                QStringLiteral(".directory"));
}

QString MenuWriter::MergeMenuPath(const ProgramGroup& group) const {
  return QDir(directories_.configHome)
      .filePath(QStringLiteral("menus/applications-merged/") + kFilePrefix + group.id +
                QStringLiteral(".menu"));
}

QString MenuWriter::ApplicationsDirectory() const {
  return QDir(directories_.dataHome).filePath(QStringLiteral("applications"));
}

QString MenuWriter::FormatDirectoryEntry(const ProgramGroup& group, const QString& groupFile) {
  QString text = QStringLiteral("[Desktop Entry]\n");
  text += KeyLine(QStringLiteral("Type"), QStringLiteral("Directory"));
  text += KeyLine(QStringLiteral("Name"), EscapeStringValue(group.name));
  if (!groupFile.isEmpty())
    text += KeyLine(QStringLiteral("X-ProgMan-GroupFile"), EscapeStringValue(groupFile));
  return text;
}

QString MenuWriter::FormatMergeMenu(const ProgramGroup& group) {
  // The submenu's name only has to be unique among its siblings and free of '/'; the name
  // shown comes from the directory entry.
  return QStringLiteral(
             "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
             " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
             "<Menu>\n"
             "  <Name>Applications</Name>\n"
             "  <Menu>\n"
             "    <Name>%1</Name>\n"
             "    <Directory>%2</Directory>\n"
             "    <Include>\n"
             "      <Category>%3</Category>\n"
             "    </Include>\n"
             "  </Menu>\n"
             "</Menu>\n")
      .arg(EscapeXml(kFilePrefix + group.id),
           EscapeXml(kFilePrefix + group.id + QStringLiteral(".directory")),
           EscapeXml(CategoryOf(group)));
}

quelin::Status<> MenuWriter::WriteGroup(const ProgramGroup& group, const QString& groupFile) const {
  quelin::Status<> written =
      WriteEntryFile(DirectoryEntryPath(group), FormatDirectoryEntry(group, groupFile));
  if (!written) return written;
  return WriteEntryFile(MergeMenuPath(group), FormatMergeMenu(group));
}

quelin::Result<ItemEntry> MenuWriter::MakeItemEntry(const ProgramGroup& group,
                                                    const ItemRequest& request) const {
  const ResolvedCommandLine command = ResolveCommandLine(request.commandLine, directories_.home);

  QString iconFile = ExpandHome(request.iconFile, directories_.home);
  QString iconNumber = request.iconNumber;
  if (!iconFile.isEmpty() && QDir::isRelativePath(iconFile)) {
    // A desktop entry's icon is an absolute file or an icon theme name without extension.
    if (command.found) {
      iconFile = QDir(command.ProgramDirectory()).filePath(iconFile);
    } else if (iconFile.contains(u'/')) {
      iconFile = QDir(directories_.home).filePath(iconFile);
    } else {
      iconFile = IconThemeName(iconFile);
    }
  }
  // An icon number alone arrives where the icon file belongs.
  if (iconNumber.isEmpty() && IsAllDigits(request.iconFile) && !QFileInfo::exists(iconFile)) {
    iconNumber = request.iconFile;
    iconFile.clear();
  }

  const QString name =
      request.title.isEmpty() ? QFileInfo(command.program).fileName() : request.title;
  const QStringList exec = command.document ? QStringList{kDocumentOpener, command.program}
                                            : QStringList{command.program} + command.arguments;

  QString text = QStringLiteral("[Desktop Entry]\n");
  text += KeyLine(QStringLiteral("Type"), QStringLiteral("Application"));
  text += KeyLine(QStringLiteral("Name"), EscapeStringValue(name));
  text += KeyLine(QStringLiteral("Exec"), FormatExecValue(exec));
  // Programs are started in their own folder, as the old program groups did.
  if (command.found && !command.document)
    text += KeyLine(QStringLiteral("Path"), EscapeStringValue(command.ProgramDirectory()));
  if (!iconFile.isEmpty()) text += KeyLine(QStringLiteral("Icon"), EscapeStringValue(iconFile));
  text += KeyLine(QStringLiteral("Terminal"), QStringLiteral("false"));
  text += KeyLine(QStringLiteral("Categories"), CategoryOf(group) + u';');
  if (!iconNumber.isEmpty())
    text += KeyLine(QStringLiteral("X-ProgMan-IconNumber"), EscapeStringValue(iconNumber));

  const ItemNames names = ItemFileNames(group, name);
  const QString stem = names.ours.isEmpty() ? names.firstFree : names.ours;
  if (stem.isEmpty()) return quelin::Fail("no free file name for the item");
  return ItemEntry{stem + QStringLiteral(".desktop"), text};
}

MenuWriter::ItemNames MenuWriter::ItemFileNames(const ProgramGroup& group,
                                                const QString& name) const {
  // An item is told by its group's category and its exact name, which its entry holds.
  const QString category = CategoryOf(group) + u';';
  const QString base = kFilePrefix + group.id + u'-' + FileNamePart(name, QStringLiteral("item"));
  const NameChoice choice = ChooseName(
      base, group.id + u'\n' + name,
      [this](const QString& candidate) {
        return QDir(ApplicationsDirectory()).filePath(candidate + QStringLiteral(".desktop"));
      },
      [&](const QString& contents) {
        return EntryValue(contents, u"Categories") == category &&
               EntryValue(contents, u"Name") == name;
      },
      [](const QString&) { return true; });
  return {choice.ours, choice.firstFree};
}

quelin::Status<> MenuWriter::DeleteItem(const ProgramGroup& group, const QString& name) const {
  const QString ours = ItemFileNames(group, name).ours;
  if (ours.isEmpty()) return quelin::Done{};  // nothing of it is there: removing it is done
  return RemoveEntryFile(QDir(ApplicationsDirectory()).filePath(ours + QStringLiteral(".desktop")));
}

quelin::Status<> MenuWriter::WriteItem(const ProgramGroup& group,
                                       const ItemRequest& request) const {
  if (request.commandLine.trimmed().isEmpty()) return quelin::Fail("the command line is empty");
  const quelin::Result<ItemEntry> entry = MakeItemEntry(group, request);
  if (!entry) return entry.error();
  return WriteEntryFile(QDir(ApplicationsDirectory()).filePath(entry->fileName), entry->contents);
}

quelin::Status<> MenuWriter::DeleteGroup(const ProgramGroup& group) const {
  // Our item entries of the group are named after it and hold its category; a user's own
  // entry of that category, or a link in our name, is not ours to remove.
  const QString category = CategoryOf(group) + u';';
  const QDir applications(ApplicationsDirectory());
  const QStringList candidates = applications.entryList(
      {kFilePrefix + group.id + QStringLiteral("-*.desktop")}, QDir::Files | QDir::System);
  for (const QString& candidate : candidates) {
    const QString path = applications.filePath(candidate);
    const EntryFile entry = ReadEntryFile(path);
    if (entry.kind != EntryFile::Kind::kFile ||
        EntryValue(entry.contents, u"Categories") != category)
      continue;
    if (quelin::Status<> removed = RemoveEntryFile(path); !removed) return removed;
  }
  // The directory entry goes last: while it is there, a failed removal can be tried again.
  if (ReadEntryFile(MergeMenuPath(group)).kind == EntryFile::Kind::kFile) {
    if (quelin::Status<> removed = RemoveEntryFile(MergeMenuPath(group)); !removed) return removed;
  }
  return RemoveEntryFile(DirectoryEntryPath(group));
}

}  // namespace progman
