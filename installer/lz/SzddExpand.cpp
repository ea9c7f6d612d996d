#include "SzddExpand.h"

#include <fcntl.h>
#include <mspack.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "FileIo.h"
#include "RegularFile.h"
#include "SzddFormat.h"

namespace lz {
namespace {

constexpr std::size_t kCopyBufferBytes = 64 * 1024;

std::int64_t CopyUnchanged(int sourceFd, int targetFd, const CopyProgress& onProgress) {
  if (::lseek(sourceFd, 0, SEEK_SET) != 0) return kLzCopyFailed;
  auto buffer = std::make_unique<std::uint8_t[]>(kCopyBufferBytes);
  std::int64_t total = 0;
  for (;;) {
    const ssize_t got = ReadSome(sourceFd, buffer.get(), kCopyBufferBytes);
    if (got < 0) return kLzCopyFailed;
    if (got == 0) return total;
    if (!WriteAll(targetFd, buffer.get(), static_cast<std::size_t>(got))) return kLzCopyFailed;
    total += got;
    if (onProgress) onProgress(total);
  }
}

// libmspack reaches files only through this table; our "file names" are
// pointers to the streams below, so it works on descriptors we already hold.
struct FdStream {
  int fd = -1;
  std::uint64_t written = 0;
  std::uint64_t writeLimit = 0;  // output beyond the header's length is refused
  // libmspack hands expanded data over a byte at a time: gather it here.
  std::vector<std::uint8_t> pending{};
  bool writeFailed = false;
  const CopyProgress* onProgress = nullptr;
  std::uint64_t flushed = 0;

  bool Flush() {
    if (!pending.empty() && !writeFailed) {
      writeFailed = !WriteAll(fd, pending.data(), pending.size());
      flushed += pending.size();
      if (!writeFailed && onProgress && *onProgress)
        (*onProgress)(static_cast<std::int64_t>(flushed));
    }
    pending.clear();
    return !writeFailed;
  }
};

FdStream* StreamOf(mspack_file* file) {
  return reinterpret_cast<FdStream*>(file);
}

mspack_file* OpenStream(mspack_system*, const char* name, int) {
  return reinterpret_cast<mspack_file*>(const_cast<char*>(name));
}
void CloseStream(mspack_file*) {}  // the caller owns the descriptors

int ReadStream(mspack_file* file, void* buffer, int bytes) {
  if (bytes < 0) return -1;
  const ssize_t got = ReadSome(StreamOf(file)->fd, buffer, static_cast<std::size_t>(bytes));
  return got < 0 ? -1 : static_cast<int>(got);
}

int WriteStream(mspack_file* file, void* buffer, int bytes) {
  FdStream* stream = StreamOf(file);
  if (bytes < 0 || stream->written + static_cast<std::uint64_t>(bytes) > stream->writeLimit) {
    return -1;
  }
  const auto* bytesIn = static_cast<const std::uint8_t*>(buffer);
  stream->pending.insert(stream->pending.end(), bytesIn, bytesIn + bytes);
  if (stream->pending.size() >= kCopyBufferBytes && !stream->Flush()) return -1;
  stream->written += static_cast<std::uint64_t>(bytes);
  return bytes;
}

int SeekStream(mspack_file* file, off_t offset, int mode) {
  const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET
                     : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR
                                                   : SEEK_END;
  return ::lseek(StreamOf(file)->fd, offset, whence) < 0 ? -1 : 0;
}

off_t TellStream(mspack_file* file) {
  return ::lseek(StreamOf(file)->fd, 0, SEEK_CUR);
}

void IgnoreMessage(mspack_file*, const char*, ...) {}
void* Allocate(mspack_system*, std::size_t bytes) {
  return std::malloc(bytes);
}
void Release(void* pointer) {
  std::free(pointer);
}
void CopyBytes(void* source, void* target, std::size_t bytes) {
  std::memmove(target, source, bytes);
}

mspack_system DescriptorSystem() {
  mspack_system system{};
  system.open = OpenStream;
  system.close = CloseStream;
  system.read = ReadStream;
  system.write = WriteStream;
  system.seek = SeekStream;
  system.tell = TellStream;
  system.message = IgnoreMessage;
  system.alloc = Allocate;
  system.free = Release;
  system.copy = CopyBytes;
  system.null_ptr = nullptr;
  return system;
}

struct DecompressorDeleter {
  void operator()(msszdd_decompressor* d) const { mspack_destroy_szdd_decompressor(d); }
};

std::int64_t Expand(int sourceFd, int targetFd, std::uint32_t expectedBytes,
                    const CopyProgress& onProgress) {
  if (::lseek(sourceFd, 0, SEEK_SET) != 0) return kLzCopyFailed;
  mspack_system system = DescriptorSystem();
  std::unique_ptr<msszdd_decompressor, DecompressorDeleter> decompressor(
      mspack_create_szdd_decompressor(&system));
  if (!decompressor) return kLzCopyFailed;
  FdStream input{sourceFd};
  FdStream output{targetFd, 0, expectedBytes, {}, false, &onProgress};
  output.pending.reserve(kCopyBufferBytes + kWindowBytes);
  const int error = decompressor->decompress(decompressor.get(), reinterpret_cast<char*>(&input),
                                             reinterpret_cast<char*>(&output));
  // libmspack stops without complaint where the data ends, so only the
  // header's length tells a complete expansion from a truncated one.
  if (!output.Flush() || error != MSPACK_ERR_OK || output.written != expectedBytes) {
    return kLzCopyFailed;
  }
  return static_cast<std::int64_t>(output.written);
}

// Start of the last UTF-8 character of a non-empty name (its last byte when
// the name is not valid UTF-8 there).
std::size_t LastCharacterStart(const std::string& name) {
  std::size_t start = name.size() - 1;
  std::size_t continuation = 0;
  while (start > 0 && continuation < 3 &&
         (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80) {
    --start;
    ++continuation;
  }
  const auto lead = static_cast<unsigned char>(name[start]);
  const std::size_t expected = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  return expected == continuation ? start : name.size() - 1;
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

HeaderInfo ParseHeader(std::span<const std::uint8_t> firstBytes) {
  if (firstBytes.size() < kSzddSignature.size() ||
      !std::equal(kSzddSignature.begin(), kSzddSignature.end(), firstBytes.begin())) {
    return {FileKind::Plain};
  }
  if (firstBytes.size() < kSzddHeaderBytes || firstBytes[kModeOffset] != kSzddModeA) {
    return {FileKind::Corrupt};
  }
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < kLengthBytes; ++i)
    length |= std::uint32_t{firstBytes[kLengthOffset + i]} << (8 * i);
  return {FileKind::Compressed, static_cast<char>(firstBytes[kMissingCharOffset]), length};
}

std::optional<HeaderInfo> ReadHeader(int fd) {
  std::array<std::uint8_t, kSzddHeaderBytes> bytes{};
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got =
        ::pread(fd, bytes.data() + have, bytes.size() - have, static_cast<off_t>(have));
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  return ParseHeader(std::span(bytes.data(), have));
}

std::string ExpandedName(const std::string& floppyName, const HeaderInfo& header) {
  if (header.kind != FileKind::Compressed || header.missingChar == 0 || floppyName.empty()) {
    return floppyName;
  }
  const auto recorded = static_cast<unsigned char>(header.missingChar);
  if (!IsRecordableNameChar(recorded)) return floppyName;
  std::string expanded = floppyName.substr(0, LastCharacterStart(floppyName));
  expanded.push_back(static_cast<char>(recorded));
  return IsPlainFileName(expanded) ? expanded : floppyName;
}

std::optional<std::string> ExpandedNameOfFile(const std::filesystem::path& path) {
  const OpenedRegularFile file = OpenRegularFile(path.string());
  if (!file.ok()) return std::nullopt;
  const std::optional<HeaderInfo> header = ReadHeader(file.fd);
  ::close(file.fd);
  if (!header) return std::nullopt;
  return ExpandedName(path.filename().string(), *header);
}

std::int64_t LzCopy(int sourceFd, int targetFd, const CopyProgress& onProgress) {
  const std::optional<HeaderInfo> header = ReadHeader(sourceFd);
  if (!header) return kLzCopyFailed;
  switch (header->kind) {
    case FileKind::Plain:
      return CopyUnchanged(sourceFd, targetFd, onProgress);
    case FileKind::Compressed:
      return Expand(sourceFd, targetFd, header->expandedBytes, onProgress);
    case FileKind::Corrupt:
      return kLzCopyFailed;
  }
  return kLzCopyFailed;
}

}  // namespace lz
