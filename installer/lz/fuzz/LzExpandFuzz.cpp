// LZ expansion under fuzzing. The input is a floppy file. Its copy must be
// the file itself when it is plain, nothing when its header is corrupt, and
// never more than the header's length when it is compressed; the expanded
// name must stay a plain file name; and the input compressed by our own
// writer must expand to itself.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "SzddCompress.h"
#include "SzddExpand.h"
#include "SzddFormat.h"

namespace {

using fuzz::Require;

// A file in memory, closed with its owner.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("lz-fuzz", MFD_CLOEXEC)) {
    Require(fd_ >= 0, "a memory file can be created");
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile() { ::close(fd_); }

  int fd() const { return fd_; }

  void Write(std::span<const std::uint8_t> bytes) {
    Require(::pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
            "a memory file takes the input");
  }

  std::vector<std::uint8_t> Contents() const {
    struct stat status {};
    Require(::fstat(fd_, &status) == 0, "a memory file has a size");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    Require(::pread(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
            "a memory file gives its contents back");
    return bytes;
  }

 private:
  int fd_;
};

// Floppy names of every shape the listing can give: short, with a mark,
// dots, and names that end in a multi-byte or a broken UTF-8 character.
const std::array<std::string, 9> kFloppyNames = {
    "QUELIN4.EX_", "_",    ".", "..", "A.", "caf\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC_",
    "a\xC3",       "\xFF",
};

// What a copy returned and what it left in the target.
struct Copied {
  quelin::Result<std::int64_t, lz::CopyError> result = lz::CopyError{lz::CopyErrorKind::BadData};
  std::vector<std::uint8_t> written;

  bool Failed(lz::CopyErrorKind kind) const { return !result && result.error().kind == kind; }
};

// Progress must only grow and never report bytes that did not reach the file.
Copied Copy(std::span<const std::uint8_t> file) {
  MemoryFile source;
  source.Write(file);
  MemoryFile target;
  std::int64_t lastProgress = 0;
  Copied copied;
  copied.result = lz::LzCopy(source.fd(), target.fd(), [&](std::int64_t writtenSoFar) {
    Require(writtenSoFar >= lastProgress, "progress never goes back");
    lastProgress = writtenSoFar;
  });
  copied.written = target.Contents();
  Require(lastProgress <= static_cast<std::int64_t>(copied.written.size()),
          "progress counts only bytes in the file");
  Require(!copied.result || *copied.result == static_cast<std::int64_t>(copied.written.size()),
          "a copy returns the bytes it wrote");
  // Memory files neither fail a read nor a write: only the data can be bad.
  Require(copied.result || copied.Failed(lz::CopyErrorKind::BadData),
          "a copy between memory files fails only for its data");
  return copied;
}

void CheckCopy(std::span<const std::uint8_t> file, const lz::HeaderInfo& header) {
  const Copied copied = Copy(file);
  switch (header.kind) {
    case lz::FileKind::Plain:
      Require(copied.written == std::vector<std::uint8_t>(file.begin(), file.end()),
              "a plain file is copied unchanged");
      break;
    case lz::FileKind::Corrupt:
      Require(copied.Failed(lz::CopyErrorKind::BadData) && copied.written.empty(),
              "a corrupt file fails and writes nothing");
      break;
    case lz::FileKind::Compressed:
      Require(copied.written.size() <= header.expandedBytes,
              "expansion never writes more than the header's length");
      Require(!copied.result || *copied.result == header.expandedBytes,
              "a complete expansion has the header's length");
      break;
  }
}

void CheckExpandedNames(const lz::HeaderInfo& header) {
  for (const std::string& floppyName : kFloppyNames) {
    const std::string expanded = lz::ExpandedName(floppyName, header);
    if (expanded == floppyName) continue;
    Require(header.kind == lz::FileKind::Compressed && expanded.back() == header.missingChar,
            "only a recorded character changes a name, and it ends the name");
    Require(expanded.size() <= floppyName.size() &&
                floppyName.starts_with(std::string_view(expanded).substr(0, expanded.size() - 1)),
            "the recorded character takes the place of the last one");
    Require(expanded != "." && expanded != ".." && expanded.find('/') == std::string::npos &&
                expanded.find('\0') == std::string::npos,
            "an expanded name is a plain file name");
  }
}

void CheckRoundTrip(std::span<const std::uint8_t> data) {
  constexpr char kRecordedChar = 'X';
  const std::vector<std::uint8_t> compressed = lz::CompressSzdd(data, kRecordedChar).value();
  const lz::HeaderInfo header = lz::ParseHeader(compressed);
  Require(header.kind == lz::FileKind::Compressed && header.missingChar == kRecordedChar &&
              header.expandedBytes == data.size(),
          "our compressed file has a complete header");
  const Copied copied = Copy(compressed);
  Require(copied.result && *copied.result == static_cast<std::int64_t>(data.size()) &&
              copied.written == std::vector<std::uint8_t>(data.begin(), data.end()),
          "our compressed file expands to its data");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  const lz::HeaderInfo header = lz::ParseHeader(file);
  CheckCopy(file, header);
  CheckExpandedNames(header);
  CheckRoundTrip(file);
  return 0;
}
