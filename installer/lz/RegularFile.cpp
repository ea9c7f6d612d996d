#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lz {

OpenedRegularFile OpenRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    // A link in the file's place: not a file of the floppy.
    if (errno == ELOOP) return {-1, 0, true};
    return {-1, errno, false};
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return {-1, error, false};
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return {-1, 0, true};
  }
  // Reads of a regular file never wait anyway; clear the flag so nothing below
  // has to think about EAGAIN.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    return {-1, error, false};
  }
  return {fd, 0, false};
}

}  // namespace lz
