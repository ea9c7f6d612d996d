/*
 * Checks that a temporary file or folder can be traced by its name to the process that made it,
 * and that leftovers of ended processes are cleared without touching the rest. The first tests
 * work on names alone, built from a prefix and a pid and read back. The clearing runs on a real
 * folder but takes its answer about live pids from a function passed in, and the real liveness
 * check is then tried on this process and on a child of it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "OwnTemporaries.h"
#include "TempDir.h"

namespace installer {
namespace {

using quelin::testing::ReadText;
using quelin::testing::TempDir;
using quelin::testing::WriteText;

namespace fs = std::filesystem;

// The case with pid 77 goes both ways: whatever the template builds must parse as a name with that
// owner.
TEST(OwnTemporaries, OnlyNamesMadeFromTheTemplateGiveAnOwner) {
  const std::string prefix(kTemporaryFilePrefix);
  const struct {
    std::string name;
    std::optional<pid_t> owner;
  } cases[] = {
      {prefix + "4321-aZ09xy", 4321},
      {prefix + "1-AAAAAA", 1},
      {TemporaryNameTemplate(kTemporaryFilePrefix, 77), 77},
      {prefix + "4321-aZ09x", std::nullopt},  // random part short
      {prefix + "4321-aZ09xyz", std::nullopt},
      {prefix + "4321-aZ.9xy", std::nullopt},
      {prefix + "-aZ09xy", std::nullopt},
      {prefix + "0-aZ09xy", std::nullopt},
      {prefix + "+12-aZ09xy", std::nullopt},
      {prefix + "12a-aZ09xy", std::nullopt},
      {prefix + "99999999999999999999-aZ09xy", std::nullopt},  // no pid is that large
      {".big.bin.aZ09xy", std::nullopt},
      {"quelin-tmp-4321-aZ09xy", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OwnerOfTemporaryName(c.name, kTemporaryFilePrefix), c.owner) << c.name;
  }
}

TEST(OwnTemporaries, TheTemplateStaysShort) {
  // The pid takes seven digits and the dash with the random part seven more, so 18 of the 32
  // characters are left for the prefix.
  const std::string name = TemporaryNameTemplate(kTemporaryFilePrefix, 4194304);  // largest pid
  EXPECT_LE(name.size(), 32u);
}

TEST(OwnTemporaries, OnlyOurLeftoversWhoseOwnerIsGoneAreRemoved) {
  TempDir dir;
  const std::string prefix(kTemporaryFilePrefix);
  // Both pids are made up. The function below decides which of them lives, so real processes with
  // these numbers change nothing.
  const pid_t dead = 999001, alive = 999002;
  const auto isAlive = [&](pid_t pid) { return pid != dead; };
  const std::string deadFile = prefix + std::to_string(dead) + "-abcDEF";
  const std::string aliveFile = prefix + std::to_string(alive) + "-abcDEF";
  const std::string ownFile = prefix + std::to_string(::getpid()) + "-abcDEF";
  // The endings "folder" and "link00" have six characters, so both names do give an owner and the
  // kind of the entry alone spares them.
  const std::string deadFolder = prefix + std::to_string(dead) + "-folder";
  const std::string deadLink = prefix + std::to_string(dead) + "-link00";
  const std::string foreign[] = {".big.bin.Ab12Cd", prefix + std::to_string(dead) + "-short",
                                 "plain.txt"};
  for (const std::string& name : {deadFile, aliveFile, ownFile}) WriteText(dir.path() / name, "x");
  for (const std::string& name : foreign) WriteText(dir.path() / name, "keep");
  fs::create_directory(dir.path() / deadFolder);
  fs::create_symlink("plain.txt", dir.path() / deadLink);

  RemoveLeftoversOfDeadRuns(dir.str(), kTemporaryFilePrefix, TemporaryKind::File, isAlive);

  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    left.push_back(entry.path().filename());
  // The directory iterator gives entries in no set order.
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = {aliveFile, ownFile, deadFolder, deadLink};
  expected.insert(expected.end(), std::begin(foreign), std::end(foreign));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  EXPECT_EQ(ReadText(dir.path() / "plain.txt"), "keep");

  // Folders are cleared only when asked for, with what they hold.
  WriteText(dir.path() / deadFolder / "inside", "x");
  RemoveLeftoversOfDeadRuns(dir.str(), kTemporaryFilePrefix, TemporaryKind::Folder, isAlive);
  EXPECT_FALSE(fs::exists(dir.path() / deadFolder));
  EXPECT_TRUE(fs::is_symlink(dir.path() / deadLink));
  EXPECT_TRUE(fs::exists(dir.path() / aliveFile));
}

TEST(OwnTemporaries, ProcessIsAliveTellsThisProcessFromAReapedChild) {
  EXPECT_TRUE(ProcessIsAlive(::getpid()));
  const pid_t child = ::fork();
  // The child leaves by _exit so that it does not flush output buffers copied from the parent or
  // run its exit handlers.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  // Until it is waited for, an ended child stays as a zombie and its pid still exists.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(ProcessIsAlive(child));
}

}  // namespace
}  // namespace installer
