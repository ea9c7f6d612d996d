// Opening a floppy file that may have been swapped since it was listed.
#pragma once

#include <string>

namespace lz {

struct OpenedRegularFile {
  int fd = -1;              // open for reading (blocking) when >= 0; the caller closes it
  int error = 0;            // errno of a failed open or fstat
  bool notRegular = false;  // it opened, but is a link, FIFO, device or directory
  bool ok() const { return fd >= 0; }
};

// Opens `path` for reading without following a link and without waiting for a
// FIFO's writer, and keeps it only when the open descriptor is a regular file,
// so whatever was put in the file's place is judged by what was opened.
OpenedRegularFile OpenRegularFile(const std::string& path);

}  // namespace lz
