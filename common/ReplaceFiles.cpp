#include "ReplaceFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "FileDescriptor.h"
#include "FileKind.h"

namespace quelin {

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as any program creates a file
constexpr mode_t kPermissionBits = 07777;
constexpr int kNameAttempts = 64;  // a taken temporary name is tried again with another
constexpr std::string_view kTemporaryMark = ".part-";
// As many links as the system itself follows in one path (Linux's MAXSYMLINKS).
constexpr int kMostLinks = 40;
constexpr std::size_t kLinkTextBytes = 4096;  // PATH_MAX

Error CannotWrite(const std::string& path, const std::string& reason) {
  return Fail("cannot write " + path + ": " + reason);
}

Error CannotWrite(const std::string& path, int code) {
  return CannotWrite(path, std::strerror(code));
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a file's bytes go: the name, or the file the links at it lead to.
struct WritePlace {
  std::string given;  // the name as given, for messages
  std::string path;
  std::optional<mode_t> keptMode;  // the permission bits of the file replaced
};

Error CannotWrite(const WritePlace& place, int code) {
  if (place.path == place.given) return CannotWrite(place.given, code);
  return CannotWrite(place.given + ", a link to " + place.path, code);
}

Result<std::string> LinkText(const std::string& link, const std::string& given) {
  std::array<char, kLinkTextBytes> text{};
  const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
  if (length < 0) return CannotWrite(given, errno);
  if (static_cast<std::size_t>(length) == text.size()) return CannotWrite(given, ENAMETOOLONG);
  return std::string(text.data(), static_cast<std::size_t>(length));
}

// Found before anything is written, so that a refusal leaves every file as it was.
Result<WritePlace> WritePlaceOf(const std::string& given) {
  std::string path = given;
  for (int link = 0; link <= kMostLinks; ++link) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      // Nothing there yet: a new file, whose open says what else is wrong.
      if (errno == ENOENT) return WritePlace{given, path, std::nullopt};
      return CannotWrite(WritePlace{given, path, std::nullopt}, errno);
    }
    if (S_ISREG(info.st_mode)) return WritePlace{given, path, info.st_mode & kPermissionBits};
    if (!S_ISLNK(info.st_mode)) {
      if (path == given && S_ISDIR(info.st_mode)) return CannotWrite(given, EISDIR);
      const std::string kind(FileTypeName(info.st_mode));
      if (path == given) return CannotWrite(given, "it is " + kind + ", not a regular file");
      return CannotWrite(given, "it is a symbolic link to " + path + ", which is " + kind);
    }
    const Result<std::string> text = LinkText(path, given);
    if (!text) return text.error();
    path = text->starts_with('/') ? *text : FolderOf(path) + "/" + *text;
  }
  return CannotWrite(given, ELOOP);
}

// ".NAME.part-1a2b3c4d" beside NAME: hidden, and plainly not the file itself.
std::string TemporaryNameFor(const std::string& path, std::mt19937& random) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix += kDigits[random() % kDigits.size()];
  return folder + "." + name + std::string(kTemporaryMark) + suffix;
}

Status<> WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Done{};
}

// Written, flushed and closed under a temporary name beside the file it
// replaces; the name, or the error.
Result<std::string> WriteTemporary(const WritePlace& place, std::string_view bytes,
                                   std::mt19937& random) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string temporary = TemporaryNameFor(place.path, random);
    FileDescriptor fd(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
    if (!fd.valid()) {
      if (errno == EEXIST) continue;
      return CannotWrite(place, errno);
    }
    int code = 0;
    if (place.keptMode && ::fchmod(fd.get(), *place.keptMode) != 0) code = errno;
    if (code == 0 && !WriteAll(fd.get(), bytes)) code = errno;
    if (code == 0 && ::fsync(fd.get()) != 0) code = errno;
    if (code == 0 && !fd.Close()) code = errno;
    if (code != 0) {
      ::unlink(temporary.c_str());
      return CannotWrite(place, code);
    }
    return temporary;
  }
  return CannotWrite(place, EEXIST);
}

}  // namespace

Status<> ReplaceFiles(std::span<const FileContents> files) {
  std::vector<WritePlace> places;
  for (const FileContents& file : files) {
    Result<WritePlace> place = WritePlaceOf(file.path);
    if (!place) return place.error();
    places.push_back(std::move(place).value());
  }
  std::mt19937 random(std::random_device{}());
  std::vector<std::string> temporaries;
  const auto removeTemporaries = [&temporaries](std::size_t from) {
    for (std::size_t i = from; i < temporaries.size(); ++i) ::unlink(temporaries[i].c_str());
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    Result<std::string> temporary = WriteTemporary(places[i], files[i].bytes, random);
    if (!temporary) {
      removeTemporaries(0);
      return temporary.error();
    }
    temporaries.push_back(std::move(temporary).value());
  }
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (::rename(temporaries[i].c_str(), places[i].path.c_str()) != 0) {
      const int code = errno;
      removeTemporaries(i);
      return CannotWrite(places[i], code);
    }
  }
  // The new names reach the disk with the files.
  for (const WritePlace& place : places) {
    FileDescriptor folder(::open(FolderOf(place.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) ::fsync(folder.get());
  }
  return Done{};
}

}  // namespace quelin
