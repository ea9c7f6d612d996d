#include "ReplaceFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "TempDir.h"

namespace {

using quelin::FileContents;
using quelin::ReplaceFiles;
using quelin::testing::ReadText;
using quelin::testing::TempDir;
using quelin::testing::WriteText;

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(ReplaceFilesTest, NewFilesTakeTheUmaskAndReplacedOnesKeepTheirMode) {
  TempDir folder;
  const auto kept = folder.path() / "kept.ics";
  WriteText(kept, "old");
  ::chmod(kept.c_str(), 0640);
  const auto fresh = folder.path() / "fresh.ics";
  const mode_t mask = ::umask(022);
  const std::vector<FileContents> files{{kept.string(), "new"}, {fresh.string(), "made"}};
  const quelin::Status<> done = ReplaceFiles(files);
  ::umask(mask);
  ASSERT_TRUE(done) << done.error().message;
  EXPECT_EQ(ReadText(kept), "new");
  EXPECT_EQ(ReadText(fresh), "made");
  EXPECT_EQ(ModeOf(kept), 0640u);
  EXPECT_EQ(ModeOf(fresh), 0644u);
  EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"fresh.ics", "kept.ics"}));
}

// Whatever fails, no file is half written, none is replaced, no temporary stays.
TEST(ReplaceFilesTest, AFailureLeavesEveryOldFileAndSaysTheSystemsReason) {
  TempDir folder;
  const auto kept = folder.path() / "a.pdf";
  WriteText(kept, "old");
  WriteText(folder.path() / "plain", "not a folder");
  std::filesystem::create_directory(folder.path() / "taken.pdf");
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {(folder.path() / "missing" / "b.pdf").string(), "No such file or directory"},
      {(folder.path() / "plain" / "b.pdf").string(), "Not a directory"},
      {(folder.path() / "taken.pdf").string(), "Is a directory"},
  };
  for (const auto& c : cases) {
    const std::vector<FileContents> files{{kept.string(), "new"}, {c.path, "x"}};
    const quelin::Status<> done = ReplaceFiles(files);
    ASSERT_FALSE(done) << c.path;
    EXPECT_EQ(done.error().message, "cannot write " + c.path + ": " + c.reason);
    EXPECT_EQ(ReadText(kept), "old") << c.path;
    EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"a.pdf", "plain", "taken.pdf"}));
  }
}

}  // namespace

namespace {

std::string LinkTextOf(const std::filesystem::path& link) {
  return std::filesystem::read_symlink(link).string();
}

// A link at the name stays a link: what it leads to is written, beside
// itself, whatever folder that is.
TEST(ReplaceFilesTest, ALinkToAFileWritesTheFileAndStaysALink) {
  TempDir root;
  const auto home = root.path() / "home";
  const auto store = root.path() / "store";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(store / "deep");
  const auto target = store / "moon.pdf";
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name in home, its text
    std::filesystem::path written;
  } cases[] = {
      {"relative, into another folder", {{"moon.pdf", "../store/moon.pdf"}}, target},
      {"absolute", {{"moon.pdf", target.string()}}, target},
      {"a chain of links",
       {{"moon.pdf", "step.pdf"}, {"step.pdf", "../store/deep/moon.pdf"}},
       store / "deep" / "moon.pdf"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    for (const auto& file : {target, store / "deep" / "moon.pdf"}) {
      WriteText(file, "old target");
      ::chmod(file.c_str(), 0640);
    }
    for (const auto& [name, text] : c.links) std::filesystem::create_symlink(text, home / name);
    const std::vector<FileContents> files{{(home / "moon.pdf").string(), "new"}};
    const quelin::Status<> done = ReplaceFiles(files);
    ASSERT_TRUE(done) << c.what << ": " << done.error().message;
    EXPECT_EQ(ReadText(c.written), "new") << c.what;
    EXPECT_EQ(ModeOf(c.written), 0640u) << c.what;
    for (const auto& [name, text] : c.links) {
      EXPECT_TRUE(std::filesystem::is_symlink(home / name)) << c.what;
      EXPECT_EQ(LinkTextOf(home / name), text) << c.what;
    }
    EXPECT_EQ(NamesIn(store), (std::vector<std::string>{"deep", "moon.pdf"})) << c.what;
    EXPECT_EQ(NamesIn(store / "deep"), (std::vector<std::string>{"moon.pdf"})) << c.what;
  }
}

// A link that leads where no file is yet makes the file there, as a shell's
// redirection would.
TEST(ReplaceFilesTest, ALinkToNoFileYetMakesTheFileItNames) {
  TempDir root;
  std::filesystem::create_directories(root.path() / "store");
  const auto link = root.path() / "moon.ics";
  std::filesystem::create_symlink("store/moon.ics", link);
  const std::vector<FileContents> files{{link.string(), "made"}};
  const quelin::Status<> done = ReplaceFiles(files);
  ASSERT_TRUE(done) << done.error().message;
  EXPECT_EQ(ReadText(root.path() / "store" / "moon.ics"), "made");
  EXPECT_EQ(LinkTextOf(link), "store/moon.ics");
}

// A name whose link leads to anything but a regular file, or that holds
// anything else, is refused with what stands there, and nothing is written.
TEST(ReplaceFilesTest, ALinkToAnythingButARegularFileIsRefusedWithWhatItLeadsTo) {
  TempDir root;
  const auto folder = root.path();
  const auto kept = folder / "kept.pdf";
  WriteText(kept, "old");
  std::filesystem::create_directory(folder / "album");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("album", folder / "to-folder.pdf");
  std::filesystem::create_symlink(folder / "pipe", folder / "to-pipe.pdf");
  std::filesystem::create_symlink("loop-b.pdf", folder / "loop-a.pdf");
  std::filesystem::create_symlink("loop-a.pdf", folder / "loop-b.pdf");
  std::filesystem::create_symlink("missing/moon.pdf", folder / "to-nowhere.pdf");
  const std::string base = folder.string() + "/";
  const struct {
    std::string name;
    std::string reason;
  } cases[] = {
      {"to-folder.pdf", "it is a symbolic link to " + base + "album, which is a directory"},
      {"to-pipe.pdf", "it is a symbolic link to " + base + "pipe, which is a FIFO"},
      {"pipe", "it is a FIFO, not a regular file"},
      {"loop-a.pdf", "Too many levels of symbolic links"},
      {"to-nowhere.pdf", "No such file or directory"},
  };
  const std::vector<std::string> before = NamesIn(folder);
  for (const auto& c : cases) {
    const std::string path = (folder / c.name).string();
    const std::vector<FileContents> files{{kept.string(), "new"}, {path, "x"}};
    const quelin::Status<> done = ReplaceFiles(files);
    ASSERT_FALSE(done) << c.name;
    const std::string shown =
        c.name == "to-nowhere.pdf" ? path + ", a link to " + base + "missing/moon.pdf" : path;
    EXPECT_EQ(done.error().message, "cannot write " + shown + ": " + c.reason);
    EXPECT_EQ(ReadText(kept), "old") << c.name;
    EXPECT_EQ(NamesIn(folder), before) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(folder / "album")) << c.name;
  }
}

}  // namespace
