#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PrivateRuntimeDir.h"
#include "TempDir.h"

namespace progman::protocol {
namespace {

namespace fs = std::filesystem;
using quelin::testing::TempDir;

fs::path MakeDir(const fs::path& path, mode_t mode) {
  fs::create_directory(path);
  ::chmod(path.c_str(), mode);
  return path;
}

std::string OwnDirIn(const TempDir& tmp) {
  return (tmp.path() / ("quelin-" + std::to_string(::getuid()))).string();
}

TEST(PrivateRuntimeDirectory, TakesAPrivateXdgRuntimeDirAndFallsBackFromAnyOther) {
  TempDir tmp;
  const std::string privateXdg = MakeDir(tmp.path() / "run", 0700).string();
  const std::string openXdg = MakeDir(tmp.path() / "open", 0755).string();
  const struct {
    const char* name;
    const char* xdg;
    std::string expected;
  } cases[] = {
      {"private", privateXdg.c_str(), privateXdg},
      {"unset", nullptr, OwnDirIn(tmp)},
      {"empty", "", OwnDirIn(tmp)},
      {"relative", "run", OwnDirIn(tmp)},
      {"readable by others", openXdg.c_str(), OwnDirIn(tmp)},
      {"missing", "/nonexistent/run", OwnDirIn(tmp)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const quelin::Result<std::string> result =
        PrivateRuntimeDirectory(c.xdg, tmp.str(), ::getuid());
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(*result, c.expected);
  }
  struct stat info {};
  ASSERT_EQ(::lstat(OwnDirIn(tmp).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
}

// Another account may have created the fallback first: it is never used then.
TEST(PrivateRuntimeDirectory, RefusesAFallbackThatIsNotPrivate) {
  const struct {
    const char* name;
    void (*prepare)(const fs::path& own, const fs::path& tmp);
    uid_t uid;
    const char* reason;
  } cases[] = {
      {"open mode", [](const fs::path& own, const fs::path&) { MakeDir(own, 0777); }, ::getuid(),
       "mode is 0777"},
      {"a link to a private directory",
       [](const fs::path& own, const fs::path& tmp) {
         fs::create_directory_symlink(MakeDir(tmp / "elsewhere", 0700), own);
       },
       ::getuid(), "not a directory"},
      {"a plain file",
       [](const fs::path& own, const fs::path&) { quelin::testing::WriteText(own, ""); },
       ::getuid(), "not a directory"},
      {"another owner", [](const fs::path& own, const fs::path&) { MakeDir(own, 0700); },
       ::getuid() + 1, "belongs to user id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    const fs::path own = tmp.path() / ("quelin-" + std::to_string(c.uid));
    c.prepare(own, tmp.path());
    const quelin::Result<std::string> result = PrivateRuntimeDirectory(nullptr, tmp.str(), c.uid);
    ASSERT_FALSE(result.ok());
    const std::string& reason = result.error().message;
    EXPECT_NE(reason.find(own.string()), std::string::npos) << reason;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

TEST(PrivateRuntimeDirectory, ReportsAParentItCannotWriteIn) {
  const quelin::Result<std::string> result =
      PrivateRuntimeDirectory(nullptr, "/nonexistent", ::getuid());
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().message.find("/nonexistent/quelin-"), std::string::npos)
      << result.error().message;
}

}  // namespace
}  // namespace progman::protocol
