// Opening a floppy file that may have been swapped since it was listed.
#pragma once

#include <string>

#include "FileDescriptor.h"
#include "Result.h"

namespace lz {

struct OpenError {
  int code = 0;             // errno of a failed open or fstat; 0 when notRegular
  bool notRegular = false;  // it opened, but is a link, FIFO, device or directory
};

// Opens `path` for reading (blocking) without following a link and without
// waiting for a FIFO's writer, and keeps it only when the open descriptor is a
// regular file, so whatever was put in the file's place is judged by what was
// opened.
quelin::Result<FileDescriptor, OpenError> OpenRegularFile(const std::string& path);

}  // namespace lz
