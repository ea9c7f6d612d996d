// Expansion of the floppies' LZ files (libmspack's SZDD decompressor) and the
// recovery of a compressed file's expanded name from its own header.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "Result.h"

namespace lz {

enum class FileKind {
  Plain,       // no LZ signature: copied unchanged
  Compressed,  // a complete LZ header
  Corrupt,     // the LZ signature with a header that cannot be used
};

struct HeaderInfo {
  FileKind kind = FileKind::Plain;
  char missingChar = 0;             // 0 when the name was not recorded
  std::uint32_t expandedBytes = 0;  // only for Compressed
};

// Classifies the first bytes of a file (any number of them).
HeaderInfo ParseHeader(std::span<const std::uint8_t> firstBytes);

// Why a copy failed.
enum class CopyErrorKind {
  Read,      // the source could not be read
  Write,     // the target could not be written
  BadData,   // a corrupt header, or a stream that does not expand to its recorded length
  NoMemory,  // the expansion's buffers could not be had
};

struct CopyError {
  CopyErrorKind kind;
  int code = 0;  // errno for Read and Write
};

// The name a file called `floppyName` expands to: the last character replaced
// by the recorded one. The floppy name itself when nothing usable is recorded,
// including a recorded character that would not give a plain file name.
std::string ExpandedName(const std::string& floppyName, const HeaderInfo& header);

// Reads and classifies the header of an open file without moving its offset.
quelin::Result<HeaderInfo, CopyError> ReadHeader(int fd);

// Told the bytes written so far after every buffer that reaches the target, so
// a window can show the progress of a large file while it is being copied.
using CopyProgress = std::function<void(std::int64_t writtenSoFar)>;
// Shown every buffer that reaches the target, in order: exactly the bytes of
// the copy, for a checksum.
using WrittenBytes = std::function<void(std::span<const std::uint8_t> buffer)>;

// Copies the whole open `sourceFd` into the open `targetFd`, expanding it when
// it is compressed. Returns the bytes written, or which of reading, writing or
// the data failed.
quelin::Result<std::int64_t, CopyError> LzCopy(int sourceFd, int targetFd,
                                               const CopyProgress& onProgress = {});

// LzCopy for a source whose header was read already (by ReadHeader).
quelin::Result<std::int64_t, CopyError> LzCopyWithHeader(int sourceFd, const HeaderInfo& header,
                                                         int targetFd,
                                                         const CopyProgress& onProgress,
                                                         const WrittenBytes& onWritten);

}  // namespace lz
