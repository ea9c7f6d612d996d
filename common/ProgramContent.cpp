/*
 * Reads the first few bytes of an open file with pread, which leaves the file's offset alone, and
 * has LooksLikeProgram judge them.
 */
#include "ProgramContent.h"

#include <unistd.h>

#include <cerrno>

namespace quelin {

bool FileLooksLikeProgram(int fd) {
  std::array<std::uint8_t, kProgramMagicBytes> start{};
  std::size_t size = 0;
  while (size < start.size()) {
    const ssize_t got =
        ::pread(fd, start.data() + size, start.size() - size, static_cast<off_t>(size));
    if (got < 0 && errno == EINTR) continue;
    // End of file or a real error: what was read so far is judged.
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
  }
  return LooksLikeProgram(std::span(start.data(), size));
}

}  // namespace quelin
