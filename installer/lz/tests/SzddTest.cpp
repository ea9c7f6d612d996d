/*
 * Exercises the LZ writer, LzCopy, the name recovery and FloppyFile against one another, with
 * libmspack called directly as an independent judge. A test builds its bytes in memory, puts them
 * in a temporary directory as they are or compressed by our own writer, and compares what comes
 * back byte for byte. The helpers ahead of the first test open and close the files and turn
 * results into values or words that an expectation can print. Generated data comes from fixed
 * seeds, so a failing case fails the same way again.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mspack.h>
#include <unistd.h>

#include <sys/stat.h>
#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FloppyFile.h"
#include "SzddCompress.h"
#include "SzddExpand.h"
#include "SzddFormat.h"
#include "TempDir.h"

namespace lz {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

using quelin::testing::TempDir;

// Replaces whatever the path held. The stream closes on return, so the bytes are in the file
// before a test opens it by descriptor.
void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives the same empty result as an empty file, so callers check the
// operation's own outcome as well.
Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A length of -1 means the header never opened, which keeps that apart from a file that expands to
// 0 bytes.
struct MspackResult {
  int error = MSPACK_ERR_OK;
  Bytes expanded;
  char missingChar = 0;
  off_t length = -1;
};

// libmspack on its own, through its own file system layer: the reference.
MspackResult ExpandWithMspack(const fs::path& compressed, const fs::path& scratch) {
  MspackResult result;
  msszdd_decompressor* d = mspack_create_szdd_decompressor(nullptr);
  msszddd_header* header = d->open(d, compressed.c_str());
  // A failed open gives no header to ask, so the reason has to come from the decompressor itself.
  if (!header) {
    result.error = d->last_error(d);
  } else {
    // The header belongs to the decompressor and is gone after close, so its fields are copied out
    // first.
    result.missingChar = header->missing_char;
    result.length = header->length;
    result.error = d->extract(d, header, scratch.c_str());
    d->close(d, header);
    // Read whatever extract returned, so a partial expansion stays visible next to its error.
    result.expanded = ReadFile(scratch);
  }
  mspack_destroy_szdd_decompressor(d);
  return result;
}

// The target's bytes are kept for failed copies too, beside the error.
struct LzCopyResult {
  quelin::Result<std::int64_t, CopyError> written;
  Bytes target;
};

LzCopyResult CopyThroughLz(const fs::path& source, const fs::path& target) {
  const int in = ::open(source.c_str(), O_RDONLY);
  // Loops reuse one target name, so without truncation the tail of a longer earlier case would
  // survive behind a shorter copy.
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  auto written = LzCopy(in, out);
  ::close(out);
  ::close(in);
  return {std::move(written), ReadFile(target)};
}

// The failure's kind, or a word saying the copy succeeded.
std::string KindOf(const quelin::Result<std::int64_t, CopyError>& copied) {
  if (copied) return "succeeded";
  switch (copied.error().kind) {
    case CopyErrorKind::Read:
      return "read";
    case CopyErrorKind::Write:
      return "write";
    case CopyErrorKind::BadData:
      return "bad data";
    case CopyErrorKind::NoMemory:
      return "no memory";
  }
  // Reached only by a value outside the enumerators; with no default label, compilers can warn
  // when a new kind is not handled above.
  return "unknown";
}

// Our writer's file, for data it can always write.
Bytes Szdd(std::span<const std::uint8_t> data, char missingChar) {
  return CompressSzdd(data, missingChar).value();
}

// The standard fixes the sequence mt19937 gives for a seed, so the same n and seed give the same
// bytes everywhere. Each byte is the low 8 bits of one draw.
Bytes RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  Bytes bytes(n);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
  return bytes;
}

// Text-like data with repeats at every distance the window allows.
Bytes MixedBytes(std::size_t n) {
  std::mt19937 gen(7);
  Bytes bytes;
  const std::string words[] = {"lunar ", "phase ", "declination ", "    ", "\r\n", "QUELIN4 "};
  while (bytes.size() < n) {
    // The size test keeps the copy below inside the data: a distance can be as large as 4096, so
    // at least that many bytes must exist already. Until then these draws fall through to the
    // other two branches.
    if (gen() % 5 == 0 && bytes.size() > 4100) {
      const std::size_t distance = 1 + gen() % 4096;
      // Up to 40 bytes, beyond the 18 one match can hold, so the writer must also split long
      // repeats.
      const std::size_t length = 1 + gen() % 40;
      // The size grows with each push, so the source moves along and may run into bytes just
      // added: with distance 2 and length 5, data ending in "ab" gains "ababa".
      for (std::size_t k = 0; k < length; ++k) bytes.push_back(bytes[bytes.size() - distance]);
    } else if (gen() % 7 == 0) {
      bytes.push_back(static_cast<std::uint8_t>(gen()));
    } else {
      const std::string& w = words[gen() % std::size(words)];
      bytes.insert(bytes.end(), w.begin(), w.end());
    }
  }
  // The last word or repeat can overshoot n, so the surplus is cut to give exactly n bytes.
  bytes.resize(n);
  return bytes;
}

// The cases aim at the edges of the window. Writing starts at position 4080 of 4096, so the 17th
// byte wraps to position 0, and the 13-byte case ends before that. Blanks can match the initial
// fill before anything was written. The long run and the two-byte period invite matches that
// overlap their own output, and the larger cases go round the window many times.
TEST(SzddCompress, LibmspackAndLzCopyExpandWhatWeWrite) {
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"one byte", {'Q'}},
      {"under 16 bytes", Bytes{'Q', 'U', 'E', 'L', 'I', 'N', '4', ' ', ' ', ' ', 'Q', 'U', 'E'}},
      {"blanks like the window fill", Bytes(300, ' ')},
      {"long run", Bytes(100000, 'a')},
      {"two-byte period",
       [] {
         Bytes b;
         for (int i = 0; i < 5000; ++i) b.push_back(i % 2 ? 0xAA : 0x55);
         return b;
       }()},
      {"random", RandomBytes(100000, 1)},
      {"one megabyte mixed", MixedBytes(1 << 20)},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path compressed = dir.path() / "DATA.BI_";
    WriteFile(compressed, Szdd(c.data, 'N'));

    const MspackResult reference = ExpandWithMspack(compressed, dir.path() / "reference");
    EXPECT_EQ(reference.error, MSPACK_ERR_OK);
    EXPECT_EQ(reference.length, static_cast<off_t>(c.data.size()));
    EXPECT_EQ(reference.missingChar, 'N');
    EXPECT_TRUE(reference.expanded == c.data);

    const LzCopyResult ours = CopyThroughLz(compressed, dir.path() / "ours");
    // Stops the test here on failure, because the next line dereferences the result.
    ASSERT_TRUE(ours.written) << KindOf(ours.written);
    EXPECT_EQ(*ours.written, static_cast<std::int64_t>(c.data.size()));
    EXPECT_TRUE(ours.target == c.data);
  }
}

TEST(SzddCompress, RepeatsActuallyShrink) {
  // A match takes two bytes plus one flag bit and covers at most 18 bytes. 100000 / 18 is about
  // 5556 matches, so 11112 bytes, 695 flag bytes and the 14-byte header: about 11821, under the
  // limit of 12500. Matches averaging 17 bytes would already miss it.
  EXPECT_LT(Szdd(Bytes(100000, 'a'), 'A').size(), 100000u / 8);
  EXPECT_LT(Szdd(MixedBytes(1 << 20), 'A').size(), (1u << 20) / 2);
  // Incompressible data grows by one flag byte per eight literals at most.
  EXPECT_LE(Szdd(RandomBytes(80000, 2), 'A').size(), kSzddHeaderBytes + 90000u);
}

// Besides empty and random data, the cases hold a file shorter than the signature and one that
// shares only its first four bytes. Neither may be taken for a compressed file.
TEST(LzCopy, PlainFilesAreCopiedUnchanged) {
  TempDir dir;
  const Bytes cases[] = {
      {}, {'S', 'Z'}, {'S', 'Z', 'D', 'D', 'x', 'y', 'z', 'w', 'v'}, RandomBytes(200000, 3)};
  for (const Bytes& data : cases) {
    WriteFile(dir.path() / "PLAIN", data);
    const LzCopyResult result = CopyThroughLz(dir.path() / "PLAIN", dir.path() / "copy");
    ASSERT_TRUE(result.written) << KindOf(result.written);
    EXPECT_EQ(*result.written, static_cast<std::int64_t>(data.size()));
    EXPECT_TRUE(result.target == data);
  }
}

// A large file reports its progress while it is copied, not only at the end.
TEST(LzCopy, ReportsGrowingProgressEndingAtTheTotal) {
  TempDir dir;
  const Bytes data = MixedBytes(1 << 20);
  const struct {
    const char* name;
    Bytes stored;
  } cases[] = {{"plain", data}, {"compressed", Szdd(data, 'N')}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir.path() / "BIG", c.stored);
    const int in = ::open((dir.path() / "BIG").c_str(), O_RDONLY);
    const int out = ::open((dir.path() / "copy").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::int64_t> seen;
    const auto copied = LzCopy(in, out, [&](std::int64_t soFar) { seen.push_back(soFar); });
    ::close(out);
    ::close(in);
    ASSERT_TRUE(copied) << KindOf(copied);
    const std::int64_t written = *copied;
    EXPECT_EQ(written, static_cast<std::int64_t>(data.size()));
    // The reports end at 1048576 bytes, so four or more of them mean steps of at most 256 KiB on
    // average.
    ASSERT_GE(seen.size(), 4u);
    // Equal neighbours pass: progress may stand still but not go back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen.front(), written);
    EXPECT_EQ(seen.back(), written);
  }
}

TEST(LzCopy, TruncatedOrCorruptDataFailsAsBadData) {
  const Bytes data = MixedBytes(50000);
  const Bytes good = Szdd(data, 'T');
  // Rewrites only the recorded length, low byte first: 50001 is 0xC351 and is stored as 51 C3 00
  // 00. The stream stays intact, so only the comparison with the length can fail.
  auto withLength = [&](std::uint32_t length) {
    Bytes b = good;
    for (std::size_t i = 0; i < kLengthBytes; ++i)
      b[kLengthOffset + i] = static_cast<std::uint8_t>(length >> (8 * i));
    return b;
  };
  auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + size); };
  Bytes modeB = good;
  modeB[kModeOffset] = 'B';
  Bytes trailingGarbage = good;
  // Shaped like one more group, a flag byte with all bits set and eight literals, so the extra
  // bytes look like data rather than an obvious break.
  trailingGarbage.insert(trailingGarbage.end(), {0xFF, 'x', 'y', 'z', 'w', 'v', 'u', 't', 's'});

  // A full signature is enough to rule out a plain copy, so even the 8-byte file must fail instead
  // of being copied unchanged. The two wrong lengths are off by a single byte, one each way.
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"last byte missing", cut(good.size() - 1)},
      {"half the stream", cut(good.size() / 2)},
      {"header only", cut(kSzddHeaderBytes)},
      {"signature only", cut(kSzddSignature.size())},
      {"header cut short", cut(kSzddHeaderBytes - 1)},
      {"length too large", withLength(static_cast<std::uint32_t>(data.size() + 1))},
      {"length too small", withLength(static_cast<std::uint32_t>(data.size() - 1))},
      {"unknown mode", modeB},
      {"data beyond the recorded length", trailingGarbage},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir.path() / "BAD.DA_", c.file);
    EXPECT_EQ(KindOf(CopyThroughLz(dir.path() / "BAD.DA_", dir.path() / "out").written),
              "bad data");
  }
  // Why the length check is ours: libmspack itself calls a truncated stream fine.
  WriteFile(dir.path() / "CUT.DA_", cut(good.size() / 2));
  EXPECT_EQ(ExpandWithMspack(dir.path() / "CUT.DA_", dir.path() / "ref").error, MSPACK_ERR_OK);
}

// A failure says which side failed, so the caller can tell a bad floppy from
// a full disk.
TEST(LzCopy, ReadAndWriteFailuresAreToldApart) {
  TempDir dir;
  const Bytes data = MixedBytes(50000);
  WriteFile(dir.path() / "PLAIN", data);
  WriteFile(dir.path() / "DATA.DA_", Szdd(data, 'T'));
  // Also creates the file that the loop below reopens read-only.
  const int out = ::open((dir.path() / "out").c_str(), O_WRONLY | O_CREAT, 0644);
  EXPECT_EQ(KindOf(LzCopy(-1, out)), "read");
  // A directory opens for reading, but its reads fail.
  const int directory = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  EXPECT_EQ(KindOf(LzCopy(directory, out)), "read");
  ::close(directory);
  ::close(out);
  for (const char* name : {"PLAIN", "DATA.DA_"}) {
    SCOPED_TRACE(name);
    const int in = ::open((dir.path() / name).c_str(), O_RDONLY);
    // Writing to a read-only descriptor fails with EBADF, which provokes a write error without
    // filling a disk. Both a plain and a compressed source are tried, since expansion must report
    // it the same way as a straight copy.
    const int readOnly = ::open((dir.path() / "out").c_str(), O_RDONLY);
    const auto copied = LzCopy(in, readOnly);
    EXPECT_EQ(KindOf(copied), "write");
    if (!copied) {
      EXPECT_EQ(copied.error().code, EBADF);
    }
    ::close(readOnly);
    ::close(in);
  }
}

// A slash, or a dot that would turn "_" into "." or "._" into "..", leaves the floppy name alone,
// as do 0x7F and 0xE9, which lie outside 0x21 to 0x7E. The last character is replaced whole, so
// the two bytes of an accented letter give way to one, and it need not be the underscore: "X"
// becomes "Y".
TEST(ExpandedName, TakesTheRecordedCharacterWhenItGivesAPlainName) {
  const HeaderInfo plain{FileKind::Plain};
  auto compressed = [](char c) { return HeaderInfo{FileKind::Compressed, c, 0}; };
  const struct {
    std::string floppyName;
    HeaderInfo header;
    std::string expected;
  } cases[] = {
      {"QUELIN_", compressed('4'), "QUELIN4"},
      {"README.TX_", compressed('T'), "README.TXT"},
      {"README.TX_", compressed(0), "README.TX_"},
      {"README.TXT", plain, "README.TXT"},
      {"README.TX_", HeaderInfo{FileKind::Corrupt}, "README.TX_"},
      {"A_", compressed('/'), "A_"},
      {"_", compressed('.'), "_"},
      {"._", compressed('.'), "._"},
      {"A_", compressed('\x7F'), "A_"},
      {"A_", compressed('\xE9'), "A_"},
      {"lun\xC3\xA9", compressed('e'), "lune"},
      {"X", compressed('Y'), "Y"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandedName(c.floppyName, c.header), c.expected) << c.floppyName;
  }
}

// The expanded name of a floppy file, or what kept it from being opened.
std::string ExpandedNameOf(const fs::path& path) {
  const auto file = FloppyFile::Open(path);
  if (file) return file->ExpandedName();
  switch (file.error().kind) {
    case FloppyFileError::Kind::NotRegular:
      return "not regular";
    case FloppyFileError::Kind::Open:
      return "open: " + std::string(std::strerror(file.error().code));
    case FloppyFileError::Kind::Read:
      return "read: " + std::string(std::strerror(file.error().code));
  }
  return "unknown";
}

TEST(FloppyFile, NameLengthAndCopyComeFromTheOneOpenFile) {
  TempDir dir;
  const Bytes data = MixedBytes(5000);
  WriteFile(dir.path() / "QUELIN_", Szdd(data, '4'));
  WriteFile(dir.path() / "NOTES.TXT", {'x', 'y'});
  EXPECT_EQ(ExpandedNameOf(dir.path() / "QUELIN_"), "QUELIN4");
  EXPECT_EQ(ExpandedNameOf(dir.path() / "NOTES.TXT"), "NOTES.TXT");
  EXPECT_EQ(ExpandedNameOf(dir.path() / "MISSING"), "open: No such file or directory");
  // Nobody opens the FIFO for writing, so an ordinary blocking open for reading would hang the
  // test here.
  ASSERT_EQ(::mkfifo((dir.path() / "FIFO").c_str(), 0600), 0);
  EXPECT_EQ(ExpandedNameOf(dir.path() / "FIFO"), "not regular");
  // The link points to a regular file and must still be turned down, so the link itself is judged
  // and not its target.
  fs::create_symlink(dir.path() / "NOTES.TXT", dir.path() / "LINK");
  EXPECT_EQ(ExpandedNameOf(dir.path() / "LINK"), "not regular");

  // Opened, then the name is given to other bytes: the open file is what is copied.
  const auto file = FloppyFile::Open(dir.path() / "QUELIN_");
  ASSERT_TRUE(file);
  // Removing the name first matters: the open descriptor keeps the old file alive, while writing
  // over the path directly would truncate the very file that is open.
  fs::remove(dir.path() / "QUELIN_");
  WriteFile(dir.path() / "QUELIN_", {'o', 't', 'h', 'e', 'r'});
  // The expanded size of 5000, neither the compressed size nor the 5 bytes now under that name.
  EXPECT_EQ(file->ExpectedWrittenBytes(), static_cast<std::int64_t>(data.size()));
  const int out = ::open((dir.path() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Bytes seen;
  const auto written = file->CopyTo(out, {}, [&](std::span<const std::uint8_t> buffer) {
    seen.insert(seen.end(), buffer.begin(), buffer.end());
  });
  ::close(out);
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, static_cast<std::int64_t>(data.size()));
  EXPECT_TRUE(ReadFile(dir.path() / "out") == data);
  EXPECT_TRUE(seen == data);  // the bytes a checksum is taken of are the bytes written
}

TEST(SzddCompressFile, RecordsTheLastCharacterOfTheInputName) {
  EXPECT_EQ(MissingCharFor("QUELIN4").value_or(0), '4');
  EXPECT_EQ(CompressedNameFor("QUELIN4"), "QUELIN_");
  EXPECT_EQ(CompressedNameFor("README.TXT"), "README.TX_");
  const auto unnamed = MissingCharFor("");
  ASSERT_FALSE(unnamed);
  EXPECT_EQ(unnamed.error().message, "empty file name: no character to record");
  // The name ends in the byte 0xA9, which is outside the recordable range.
  const auto accented = MissingCharFor("lun\xC3\xA9");
  ASSERT_FALSE(accented);
  EXPECT_EQ(accented.error().message,
            "the last character of 'lun\xC3\xA9' is not a printable "
            "ASCII character and cannot be recorded");

  TempDir dir;
  const Bytes data = MixedBytes(10000);
  WriteFile(dir.path() / "README.TXT", data);
  // The quotes keep a temporary path with blanks in it as one argument.
  const std::string command = std::string(SZDD_COMPRESS_TOOL) + " '" +
                              (dir.path() / "README.TXT").string() + "' '" +
                              (dir.path() / "README.TX_").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const MspackResult reference = ExpandWithMspack(dir.path() / "README.TX_", dir.path() / "ref");
  EXPECT_EQ(reference.missingChar, 'T');
  EXPECT_TRUE(reference.expanded == data);
  EXPECT_EQ(ExpandedNameOf(dir.path() / "README.TX_"), "README.TXT");

  const std::string missingInput = std::string(SZDD_COMPRESS_TOOL) + " '" +
                                   (dir.path() / "NONE").string() + "' '" +
                                   (dir.path() / "NON_").string() + "' 2>/dev/null";
  // The tool exits with 1, but system returns a wait status that encodes the exit code, so only
  // zero or nonzero is compared.
  EXPECT_NE(std::system(missingInput.c_str()), 0);
}

}  // namespace
}  // namespace lz
