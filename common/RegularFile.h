// Opening a file that someone else may have replaced since it was listed:
// a floppy file, or an entry in the user's menu folders.
#pragma once

#include <string>

#include "FileDescriptor.h"
#include "Result.h"

namespace quelin {

struct OpenError {
  int code = 0;             // errno of a failed open or fstat; 0 when notRegular
  bool notRegular = false;  // it opened, but is a link, FIFO, device or directory
};

// Opens `path` for reading (blocking) without following a link and without
// waiting for a FIFO's writer, and keeps it only when the open descriptor is a
// regular file, so whatever was put in the file's place is judged by what was
// opened.
Result<FileDescriptor, OpenError> OpenRegularFile(const std::string& path);

}  // namespace quelin
