// Writing files that a reader sees either as they were or whole and new.
#pragma once

#include <span>
#include <string>

#include "Result.h"

namespace quelin {

struct FileContents {
  std::string path;
  std::string bytes;
};

// Writes each file whole under a temporary name in its own folder, flushes
// it, and only when every one is written renames them over their names. A
// replaced file keeps its permission bits; a new one gets 0666 less the
// umask. A symbolic link at a name stays: the file it leads to (through any
// chain of links, a relative one read from the link's own folder) is
// written in its place, and made when the link leads to no file yet; a
// link that leads to anything but a regular file, and any other thing that
// is not a regular file at a name, is refused. On a failure every old file
// stays as it was, no temporary is left, and the error's message is
// "cannot write PATH: the reason", PATH as given.
Status<> ReplaceFiles(std::span<const FileContents> files);

}  // namespace quelin
