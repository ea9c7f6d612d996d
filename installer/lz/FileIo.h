// Reads and writes on file descriptors that go on after a signal interrupts them.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace lz {

// Writes all `count` bytes; false on a write error.
bool WriteAll(int fd, const void* bytes, std::size_t count);

// One read of up to `count` bytes: the bytes read, 0 at the end, -1 on error.
ssize_t ReadSome(int fd, void* buffer, std::size_t count);

}  // namespace lz
