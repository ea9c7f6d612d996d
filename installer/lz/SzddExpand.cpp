#include "SzddExpand.h"

#include <fcntl.h>
#include <mspack.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "FileIo.h"
#include "SzddFormat.h"
#include "Utf8.h"

namespace lz {
namespace {

constexpr std::size_t kCopyBufferBytes = 64 * 1024;

using CopyResult = quelin::Result<std::int64_t, CopyError>;

CopyError ReadError(int code) {
  return {CopyErrorKind::Read, code};
}
CopyError WriteError(int code) {
  return {CopyErrorKind::Write, code};
}

// What hears about the bytes a copy writes.
struct Observers {
  const CopyProgress& onProgress;
  const WrittenBytes& onWritten;

  void Tell(std::span<const std::uint8_t> buffer, std::int64_t writtenSoFar) const {
    if (onWritten) onWritten(buffer);
    if (onProgress) onProgress(writtenSoFar);
  }
};

CopyResult CopyUnchanged(int sourceFd, int targetFd, const Observers& observers) {
  if (::lseek(sourceFd, 0, SEEK_SET) != 0) return ReadError(errno);
  std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[kCopyBufferBytes]);
  if (!buffer) return CopyError{CopyErrorKind::NoMemory, ENOMEM};
  std::int64_t total = 0;
  for (;;) {
    const auto got = ReadSome(sourceFd, buffer.get(), kCopyBufferBytes);
    if (!got) return ReadError(got.error().code);
    if (*got == 0) return total;
    if (const auto written = WriteAll(targetFd, buffer.get(), *got); !written) {
      return WriteError(written.error().code);
    }
    total += static_cast<std::int64_t>(*got);
    observers.Tell(std::span(buffer.get(), *got), total);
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
  const Observers* observers = nullptr;
  std::uint64_t flushed = 0;
  std::optional<SystemError> failure{};  // of the first read or write that failed
  bool outOfMemory = false;
  // Nothing may unwind through libmspack's C frames: what an observer throws
  // waits here and is thrown again once libmspack has returned.
  std::exception_ptr thrown{};

  bool Flush() {
    if (!pending.empty() && !failure) {
      if (const auto written = WriteAll(fd, pending.data(), pending.size()); !written) {
        failure = written.error();
      } else {
        flushed += pending.size();
        if (observers) observers->Tell(pending, static_cast<std::int64_t>(flushed));
      }
    }
    pending.clear();
    return !failure;
  }
};

FdStream* StreamOf(mspack_file* file) {
  return reinterpret_cast<FdStream*>(file);
}

mspack_file* OpenStream(mspack_system*, const char* name, int) {
  return reinterpret_cast<mspack_file*>(const_cast<char*>(name));
}
void CloseStream(mspack_file*) {}  // the caller owns the descriptors

// The -1 answers below are libmspack's own convention for a failed call.
int ReadStream(mspack_file* file, void* buffer, int bytes) {
  if (bytes < 0) return -1;
  FdStream* stream = StreamOf(file);
  const auto got = ReadSome(stream->fd, buffer, static_cast<std::size_t>(bytes));
  if (!got) {
    stream->failure = got.error();
    return -1;
  }
  return static_cast<int>(*got);
}

int WriteStream(mspack_file* file, void* buffer, int bytes) {
  FdStream* stream = StreamOf(file);
  if (bytes < 0 || stream->written + static_cast<std::uint64_t>(bytes) > stream->writeLimit) {
    return -1;
  }
  try {
    const auto* bytesIn = static_cast<const std::uint8_t*>(buffer);
    stream->pending.insert(stream->pending.end(), bytesIn, bytesIn + bytes);
    if (stream->pending.size() >= kCopyBufferBytes && !stream->Flush()) return -1;
  } catch (const std::bad_alloc&) {
    stream->outOfMemory = true;
    return -1;
  } catch (...) {
    stream->thrown = std::current_exception();
    return -1;
  }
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

CopyResult Expand(int sourceFd, int targetFd, std::uint32_t expectedBytes,
                  const Observers& observers) {
  if (::lseek(sourceFd, 0, SEEK_SET) != 0) return ReadError(errno);
  const CopyError noMemory{CopyErrorKind::NoMemory, ENOMEM};
  mspack_system system = DescriptorSystem();
  std::unique_ptr<msszdd_decompressor, DecompressorDeleter> decompressor(
      mspack_create_szdd_decompressor(&system));
  if (!decompressor) return noMemory;  // its only reason to fail
  FdStream input{sourceFd};
  FdStream output{targetFd, 0, expectedBytes, {}, &observers};
  try {
    output.pending.reserve(kCopyBufferBytes + kWindowBytes);
  } catch (const std::bad_alloc&) {
    return noMemory;
  }
  const int error = decompressor->decompress(decompressor.get(), reinterpret_cast<char*>(&input),
                                             reinterpret_cast<char*>(&output));
  if (output.thrown) std::rethrow_exception(output.thrown);
  if (output.outOfMemory) return noMemory;
  if (!output.Flush()) return WriteError(output.failure->code);
  if (input.failure) return ReadError(input.failure->code);
  // libmspack stops without complaint where the data ends, so only the
  // header's length tells a complete expansion from a truncated one.
  if (error == MSPACK_ERR_NOMEMORY) return noMemory;
  if (error != MSPACK_ERR_OK || output.written != expectedBytes) {
    return CopyError{CopyErrorKind::BadData};
  }
  return static_cast<std::int64_t>(output.written);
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
    length |= std::uint32_t{firstBytes[kLengthOffset + i]} << (kBitsPerByte * i);
  return {FileKind::Compressed, static_cast<char>(firstBytes[kMissingCharOffset]), length};
}

std::string ExpandedName(const std::string& floppyName, const HeaderInfo& header) {
  if (header.kind != FileKind::Compressed || header.missingChar == 0 || floppyName.empty()) {
    return floppyName;
  }
  const auto recorded = static_cast<unsigned char>(header.missingChar);
  if (!IsRecordableNameChar(recorded)) return floppyName;
  std::string expanded = floppyName.substr(0, quelin::utf8::LastCharacterStart(floppyName));
  expanded.push_back(static_cast<char>(recorded));
  return IsPlainFileName(expanded) ? expanded : floppyName;
}

quelin::Result<HeaderInfo, CopyError> ReadHeader(int fd) {
  std::array<std::uint8_t, kSzddHeaderBytes> bytes{};
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got =
        ::pread(fd, bytes.data() + have, bytes.size() - have, static_cast<off_t>(have));
    if (got < 0) {
      if (errno == EINTR) continue;
      return ReadError(errno);
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  return ParseHeader(std::span(bytes.data(), have));
}

quelin::Result<std::int64_t, CopyError> LzCopy(int sourceFd, int targetFd,
                                               const CopyProgress& onProgress) {
  const auto header = ReadHeader(sourceFd);
  if (!header) return header.error();
  return LzCopyWithHeader(sourceFd, *header, targetFd, onProgress, {});
}

quelin::Result<std::int64_t, CopyError> LzCopyWithHeader(int sourceFd, const HeaderInfo& header,
                                                         int targetFd,
                                                         const CopyProgress& onProgress,
                                                         const WrittenBytes& onWritten) {
  const Observers observers{onProgress, onWritten};
  switch (header.kind) {
    case FileKind::Plain:
      return CopyUnchanged(sourceFd, targetFd, observers);
    case FileKind::Compressed:
      return Expand(sourceFd, targetFd, header.expandedBytes, observers);
    case FileKind::Corrupt:
      break;
  }
  return CopyError{CopyErrorKind::BadData};
}

}  // namespace lz
