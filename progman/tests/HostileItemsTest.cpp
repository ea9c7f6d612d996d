// Items whose names and command lines are built to break things: every (group, title) pair
// keeps its own file, and the Exec written runs exactly the program and arguments meant.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <utility>

#include "CommandLine.h"
#include "CommandLineWords.h"
#include "CommandSession.h"
#include "CommandText.h"
#include "MenuWriter.h"
#include "QStringPrinting.h"

namespace progman {
namespace {

constexpr int kProgramRunLimitMs = 10000;
// Writes its arguments, each ended by a NUL byte, to the file $ARGS_OUT.
constexpr char kShowArgsScript[] =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$ARGS_OUT\"\n";

// The string-value escapes of a desktop entry undone, as a reader of the format does.
QString UndoStringEscapes(const QString& value) {
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != u'\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const QChar next = value[++i];
    const std::map<char16_t, QChar> escapes = {
        {u's', u' '}, {u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'}, {u'\\', u'\\'}};
    const auto known = escapes.find(next.unicode());
    out += known == escapes.end() ? QString{u'\\', next} : QString(known->second);
  }
  return out;
}

// An Exec value split as a launcher reads it: quoted arguments with \" \` \$ \\ inside,
// no reserved character outside quotes, %% for a percent sign and no field codes. Nullopt
// for a value that breaks those rules.
std::optional<QStringList> SplitExec(const QString& rawValue) {
  const QString value = UndoStringEscapes(rawValue);
  const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
  QStringList words;
  qsizetype i = 0;
  while (i < value.size()) {
    if (value[i] == u' ') {
      ++i;
      continue;
    }
    QString word;
    if (value[i] == u'"') {
      for (++i;; ++i) {
        if (i == value.size()) return std::nullopt;
        if (value[i] == u'"') break;
        if (value[i] == u'\\') {
          if (i + 1 == value.size() || !QStringLiteral("\"`$\\").contains(value[i + 1]))
            return std::nullopt;
          ++i;
        }
        word += value[i];
      }
      ++i;
      if (i < value.size() && value[i] != u' ') return std::nullopt;
    } else {
      for (; i < value.size() && value[i] != u' '; ++i) {
        if (reserved.contains(value[i])) return std::nullopt;
        word += value[i];
      }
    }
    QString unpercented;
    for (qsizetype k = 0; k < word.size(); ++k) {
      if (word[k] == u'%') {
        if (k + 1 == word.size() || word[k + 1] != u'%') return std::nullopt;
        ++k;
      }
      unpercented += word[k];
    }
    words.append(unpercented);
  }
  return words;
}

QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString RawKey(const QString& contents, const QString& key) {
  for (const QString& line : contents.split(u'\n')) {
    if (line.startsWith(key + u'=')) return line.sliced(key.size() + 1);
  }
  return {};
}

// Command texts in the protocol's own form, as any client writes them.
std::string GroupText(const QString& name) {
  return protocol::FormatCommand({std::string(protocol::kCreateGroup), {name.toStdString()}});
}
std::string ItemText(const std::string& commandLine, const QString& title) {
  return protocol::FormatCommand(
      {std::string(protocol::kAddItem), {commandLine, title.toStdString()}});
}
// A program's path as the one first word of the item's command line.
std::string ProgramItemText(const QString& path, const QString& title) {
  return ItemText(protocol::QuoteCommandLineWord(path.toStdString()), title);
}

class HostileItems : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    home_ = temp_.path();
  }
  QString Path(const QString& relative) const { return QDir(home_).filePath(relative); }
  MenuWriter Writer() const { return MenuWriter({Path("data"), Path("config"), home_}); }
  QStringList ItemFiles() const {
    return QDir(Path("data/applications")).entryList({"*.desktop"}, QDir::Files, QDir::Name);
  }
  QString Item(const QString& fileName) const {
    return ReadAll(QDir(Path("data/applications")).filePath(fileName));
  }
  void MakeShowArgs(const QString& relative) const {
    QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
    QFile file(Path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kShowArgsScript);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // Runs an entry's Exec as a launcher would; what the program wrote to $ARGS_OUT.
  QStringList Launch(const QString& entry) const {
    const std::optional<QStringList> argv = SplitExec(RawKey(entry, "Exec"));
    EXPECT_TRUE(argv && !argv->isEmpty()) << entry.toStdString();
    if (!argv || argv->isEmpty()) return {};
    const QString out = Path("args.out");
    QFile::remove(out);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ARGS_OUT", out);
    process.setProcessEnvironment(env);
    const QString dir = UndoStringEscapes(RawKey(entry, "Path"));
    process.setWorkingDirectory(dir.isEmpty() ? home_ : dir);
    process.start(argv->first(), argv->sliced(1));
    EXPECT_TRUE(process.waitForFinished(kProgramRunLimitMs)) << argv->first().toStdString();
    EXPECT_EQ(process.exitCode(), 0) << entry.toStdString();
    QStringList written = ReadAll(out).split(QChar(u'\0'));
    written.removeLast();  // after the last NUL
    return written;
  }

  // The desktop's own checker finds nothing wrong in any entry or group written.
  void ExpectEveryEntryValid() const {
    QStringList files;
    for (const QString& file : ItemFiles()) files.append(Path("data/applications/" + file));
    const QDir groups(Path("data/desktop-directories"));
    for (const QString& file : groups.entryList({"*.directory"}, QDir::Files))
      files.append(groups.filePath(file));
    for (const QString& file : files) {
      QProcess validate;
      validate.start("desktop-file-validate", {file});
      ASSERT_TRUE(validate.waitForFinished(kProgramRunLimitMs)) << file.toStdString();
      EXPECT_EQ(validate.exitCode(), 0) << file.toStdString();
      EXPECT_FALSE(validate.readAllStandardOutput().contains("error")) << file.toStdString();
    }
  }

  QTemporaryDir temp_;
  QString home_;
};

TEST_F(HostileItems, EveryGroupAndTitleKeepsItsOwnFile) {
  const std::vector<std::pair<QString, QString>> pairs = {
      {"Quelin", "Read me"},
      {"Quelin", "READ ME!"},
      {"Quelin", "read-me"},
      {"Office Tools", "Editor"},
      {"Office", "Tools Editor"},
      {"Office-Tools", "Editor"},
      {"Quelin", "ete"},
      {"Quelin", "été"},
      {"Quelin", "***"},
      {"Quelin", "???"},
      {"Quelin", "x"},
      {"Quelin", "x "},
      {"Quelin", " x"},
      {"Quelin", QString(70, u'a') + u'1'},
      {"Quelin", QString(70, u'a') + u'2'},
  };
  const MenuWriter writer = Writer();
  CommandSession session(writer);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto& [group, title] = pairs[i];
    const std::string text = GroupText(group) + ItemText("prog" + std::to_string(i), title);
    ASSERT_EQ(session.Execute(text), "OK") << text;
  }
  // Ordinary names keep their plain file names.
  EXPECT_TRUE(ItemFiles().contains("progman-quelin-read-me.desktop"));
  EXPECT_TRUE(ItemFiles().contains("progman-office-tools-editor.desktop"));
  ASSERT_EQ(ItemFiles().size(), static_cast<qsizetype>(pairs.size()))
      << ItemFiles().join(' ').toStdString();

  // Each file holds its own item, in its own group's category.
  std::map<QString, QString> execOfItem;  // "<category> <name>" → Exec
  for (const QString& file : ItemFiles()) {
    const QString entry = Item(file);
    execOfItem[RawKey(entry, "Categories") + u' ' + UndoStringEscapes(RawKey(entry, "Name"))] =
        RawKey(entry, "Exec");
  }
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto& [group, title] = pairs[i];
    const QString key =
        MenuWriter::CategoryOf(writer.GroupNamed(group).value()) + QStringLiteral("; ") + title;
    EXPECT_EQ(execOfItem[key], QStringLiteral("prog%1").arg(i)) << key.toStdString();
  }
  const QStringList groups =
      QDir(Path("data/desktop-directories")).entryList({"*.directory"}, QDir::Files);
  EXPECT_EQ(groups.size(), 4) << groups.join(' ').toStdString();

  // Only the same group (its name in any case) with the same exact title replaces an item,
  // wherever its file is.
  ASSERT_EQ(session.Execute("[CreateGroup(OFFICE TOOLS)][AddItem(newer,Editor)]"), "OK");
  ASSERT_EQ(session.Execute("[CreateGroup(Quelin)][AddItem(newer,READ ME!)]"), "OK");
  EXPECT_EQ(ItemFiles().size(), static_cast<qsizetype>(pairs.size()));
  EXPECT_EQ(RawKey(Item("progman-office-tools-editor.desktop"), "Exec"), "newer");
  EXPECT_EQ(RawKey(Item("progman-quelin-read-me.desktop"), "Exec"), "prog0");
}

TEST_F(HostileItems, ExecRunsTheProgramAndArgumentsMeant) {
  MakeShowArgs("my apps/show args");
  MakeShowArgs("bin/show");
  const QString show = Path("my apps/show args");
  // A program of a later floppy: its folder and file do not exist when the item is made.
  const QString later = Path("later floppy/show args");
  const struct {
    std::string text;
    const char* fileName;  // after "progman-hostile-"
    QStringList meant;     // the arguments the program is to get
  } cases[] = {
      {ProgramItemText(show, "Show"), "show", {}},
      {ProgramItemText(later, "Later"), "later", {}},
      {ItemText("~/bin/show -c \"touch x\"", "Touch"), "touch", {"-c", "touch x"}},
      {ItemText(R"("~/my apps/show args" "a b" "say ""hi""" back\slash \"q\" 50% $HOME `x` ;|&)",
                "Hostile"),
       "hostile",
       {"a b", R"(say "hi")", R"(back\slash)", R"("q")", "50%", "$HOME", "`x`", ";|&"}},
      {ItemText("~/bin/show \"\" 'single' \"two  blanks\" a\\\\\"b c\"", "Odd"),
       "odd",
       {"", "'single'", "two  blanks", R"(a\b c)"}},
      {ItemText(R"(sh -c "printf '%s\0' \"$@\" > \"$ARGS_OUT\"" sh "a b" "%f")", "Shell"),
       "shell",
       {"a b", "%f"}},
  };
  const MenuWriter writer = Writer();
  CommandSession session(writer);
  ASSERT_EQ(session.Execute("[CreateGroup(Hostile)]"), "OK");
  for (const auto& c : cases) ASSERT_EQ(session.Execute(c.text), "OK") << c.text;
  MakeShowArgs("later floppy/show args");
  ASSERT_EQ(ItemFiles().size(), static_cast<qsizetype>(std::size(cases)));
  for (const auto& c : cases) {
    const QString entry = Item(QStringLiteral("progman-hostile-%1.desktop").arg(c.fileName));
    EXPECT_EQ(Launch(entry), c.meant) << c.text << "\n" << entry.toStdString();
  }

  // The plain shell line, launched for its effect.
  ASSERT_EQ(session.Execute(ItemText(R"(sh -c "touch x")", "Sh")), "OK");
  const QString sh = Item("progman-hostile-sh.desktop");
  EXPECT_EQ(SplitExec(RawKey(sh, "Exec")), (QStringList{"sh", "-c", "touch x"}));
  Launch(sh);
  EXPECT_TRUE(QFile::exists(Path("x")));

  ExpectEveryEntryValid();
}

// One rule for every value: a control character (C0 or DEL) is refused, naming the value
// and the character, and nothing of that command is written.
TEST_F(HostileItems, AControlCharacterInAnyValueIsRefusedByName) {
  const std::string group = GroupText("Lunar");
  const std::string addItem(protocol::kAddItem);
  const struct {
    std::string text;
    const char* answer;
  } cases[] = {
      {GroupText("lu\x1dnar"),
       "ERROR CreateGroup: the group name holds the control character U+001D"},
      {protocol::FormatCommand({std::string(protocol::kCreateGroup), {"Lunar", "g\x7f.grp"}}),
       "ERROR CreateGroup: the group file holds the control character U+007F"},
      {group + ItemText("~/bin/show lu\x1dnar calcul", "Lunar"),
       "ERROR AddItem: the command line holds the control character U+001D"},
      {group + ItemText("~/bin/show", "two\nlines"),
       "ERROR AddItem: the title holds the control character U+000A"},
      {group + ItemText("~/bin/show", "tab\there"),
       "ERROR AddItem: the title holds the control character U+0009"},
      {group + ItemText("~/bin/show", "gone\x7f"),
       "ERROR AddItem: the title holds the control character U+007F"},
      {group + protocol::FormatCommand({addItem, {"~/bin/show", "Show", "\x01icon.png"}}),
       "ERROR AddItem: the icon file holds the control character U+0001"},
      {group + protocol::FormatCommand({addItem, {"~/bin/show", "Show", "icon.png", "1\r"}}),
       "ERROR AddItem: the icon number holds the control character U+000D"},
  };
  MakeShowArgs("bin/show");
  const MenuWriter writer = Writer();
  CommandSession session(writer);
  for (const auto& c : cases) EXPECT_EQ(session.Execute(c.text), c.answer) << c.text;
  EXPECT_TRUE(ItemFiles().isEmpty());
  EXPECT_EQ(QDir(Path("data/desktop-directories")).entryList(QDir::Files),
            QStringList{"progman-lunar.directory"});
  // Beside them the same values without the character are written, and valid.
  ASSERT_EQ(session.Execute(group + ItemText("~/bin/show lunar calcul", "Lunar")), "OK");
  EXPECT_EQ(ItemFiles(), QStringList{"progman-lunar-lunar.desktop"});
  ExpectEveryEntryValid();
}

}  // namespace
}  // namespace progman
