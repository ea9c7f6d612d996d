#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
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

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A shared temporary folder and a cache home, both inside one test folder.
struct Places {
  TempDir root;
  fs::path tmp = MakeDir(root.path() / "tmp", 01777);
  fs::path cache = root.path() / "home" / ".cache";
  std::string SharedFallback(uid_t uid = ::getuid()) const {
    return (tmp / ("quelin-" + std::to_string(uid))).string();
  }
  std::string OwnFallback() const { return (cache / "quelin-runtime").string(); }
  RuntimePlaces With(const char* xdg, uid_t uid = ::getuid()) const {
    return {xdg, tmp.string(), cache.string(), uid};
  }
};

TEST(PrivateRuntimeDirectory, TakesAPrivateXdgRuntimeDirAndFallsBackFromAnyOther) {
  const Places places;
  const std::string privateXdg = MakeDir(places.root.path() / "run", 0700).string();
  const std::string openXdg = MakeDir(places.root.path() / "open", 0755).string();
  const struct {
    const char* name;
    const char* xdg;
    std::string expected;
  } cases[] = {
      {"private", privateXdg.c_str(), privateXdg},
      {"unset", nullptr, places.SharedFallback()},
      {"empty", "", places.SharedFallback()},
      {"relative", "run", places.SharedFallback()},
      {"readable by others", openXdg.c_str(), places.SharedFallback()},
      {"missing", "/nonexistent/run", places.SharedFallback()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const quelin::Result<std::string> result = PrivateRuntimeDirectory(places.With(c.xdg));
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(*result, c.expected);
  }
  EXPECT_EQ(ModeOf(places.SharedFallback()), 0700u);
  EXPECT_FALSE(fs::exists(places.cache));  // not needed, not made
}

// Another account may have taken the shared name first, in any of these ways: the user's
// own cache serves instead, made private.
TEST(PrivateRuntimeDirectory, ASharedFallbackTakenByAnotherGivesWayToTheCache) {
  const struct {
    const char* name;
    std::function<void(const Places&)> takeFirst;
  } cases[] = {
      {"open mode", [](const Places& p) { MakeDir(p.SharedFallback(), 0777); }},
      {"sticky and open", [](const Places& p) { MakeDir(p.SharedFallback(), 01777); }},
      {"readable by others", [](const Places& p) { MakeDir(p.SharedFallback(), 0755); }},
      {"a link to a private directory",
       [](const Places& p) {
         fs::create_directory_symlink(MakeDir(p.root.path() / "elsewhere", 0700),
                                      p.SharedFallback());
       }},
      {"a plain file", [](const Places& p) { quelin::testing::WriteText(p.SharedFallback(), ""); }},
      {"a folder others may change",
       [](const Places& p) {
         ::chmod(p.tmp.c_str(), 0777);  // not sticky: our directory could be swapped
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Places places;
    c.takeFirst(places);
    const quelin::Result<std::string> result = PrivateRuntimeDirectory(places.With(nullptr));
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(*result, places.OwnFallback());
    EXPECT_EQ(ModeOf(places.OwnFallback()), 0700u);
    EXPECT_EQ(ModeOf(places.cache), 0700u);  // a cache home made for it is private too
  }
}

// When neither fallback is private the error names both, saying why.
TEST(PrivateRuntimeDirectory, RefusesWhenNeitherFallbackIsPrivate) {
  const struct {
    const char* name;
    std::function<void(const Places&)> prepare;
    uid_t uid;
    const char* sharedReason;
    const char* ownReason;
  } cases[] = {
      {"both open",
       [](const Places& p) {
         MakeDir(p.SharedFallback(), 0777);
         fs::create_directories(p.cache);
         MakeDir(p.OwnFallback(), 0777);
       },
       ::getuid(), "mode is 0777", "mode is 0777"},
      {"another owner", [](const Places& p) { MakeDir(p.SharedFallback(::getuid() + 1), 0700); },
       ::getuid() + 1, "belongs to user id", "belongs to user id"},
      {"no cache can be made",
       [](const Places& p) {
         MakeDir(p.SharedFallback(), 0777);
         quelin::testing::WriteText(p.root.path() / "home", "a file where home would be");
       },
       ::getuid(), "mode is 0777", "Cannot create"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Places places;
    c.prepare(places);
    const quelin::Result<std::string> result = PrivateRuntimeDirectory(places.With(nullptr, c.uid));
    ASSERT_FALSE(result.ok());
    // One sentence for each fallback.
    const std::string& reason = result.error().message;
    const std::size_t second = reason.find(". ");
    ASSERT_NE(second, std::string::npos) << reason;
    const std::string shared = reason.substr(0, second);
    const std::string own = reason.substr(second + 2);
    EXPECT_NE(shared.find(places.SharedFallback(c.uid)), std::string::npos) << reason;
    EXPECT_NE(shared.find(c.sharedReason), std::string::npos) << reason;
    EXPECT_NE(own.find(places.OwnFallback()), std::string::npos) << reason;
    EXPECT_NE(own.find(c.ownReason), std::string::npos) << reason;
  }
}

}  // namespace
}  // namespace progman::protocol
