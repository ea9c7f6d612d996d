// Expansion of the floppies' LZ files (libmspack's SZDD decompressor) and the
// recovery of a compressed file's expanded name from its own header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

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

// Reads and classifies the header of an open file without moving its offset.
// Nullopt when the file cannot be read.
std::optional<HeaderInfo> ReadHeader(int fd);

// The name a file called `floppyName` expands to: the last character replaced
// by the recorded one. The floppy name itself when nothing usable is recorded,
// including a recorded character that would not give a plain file name.
std::string ExpandedName(const std::string& floppyName, const HeaderInfo& header);

// The expanded name of the floppy file at `path`, read from the file itself.
// Nullopt when the file cannot be opened or read, or is no longer a regular
// file (a link or FIFO put in its place is not opened through).
std::optional<std::string> ExpandedNameOfFile(const std::filesystem::path& path);

inline constexpr std::int64_t kLzCopyFailed = -1;

// Told the bytes written so far after every buffer that reaches the target, so
// a window can show the progress of a large file while it is being copied.
using CopyProgress = std::function<void(std::int64_t writtenSoFar)>;

// Copies the whole open `sourceFd` into the open `targetFd`, expanding it when
// it is compressed. Returns the bytes written, or kLzCopyFailed for a read or
// write error, a corrupt header, or a stream that does not expand to exactly
// the length its header records.
std::int64_t LzCopy(int sourceFd, int targetFd, const CopyProgress& onProgress = {});

}  // namespace lz
