#include "SzddCompress.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>

#include "SzddFormat.h"

namespace lz {
namespace {

using quelin::Fail;

constexpr std::size_t kHashBits = 14;
constexpr std::size_t kHashSize = std::size_t{1} << kHashBits;
constexpr std::size_t kMaxChainSteps = 128;  // greedy matching needs no more
constexpr std::size_t kMaxDistance = kWindowBytes - 1;
constexpr std::int64_t kNoPosition = -1;
// Multiplicative hashing: 2^32 divided by the golden ratio spreads nearby keys
// over the whole table; its top kHashBits bits are the slot.
constexpr std::uint32_t kGoldenRatioMultiplier = 2654435761u;
constexpr unsigned kHashInputBits = 32;

// A match item is two bytes: the low byte of its window position, then the
// position's high 4 bits in the upper half and the length less 3 in the lower.
constexpr std::size_t kLowByteMask = 0xFF;
constexpr std::size_t kHighPositionShift = 4;
constexpr std::size_t kUpperHalfMask = 0xF0;

std::size_t HashOf(const std::uint8_t* bytes) {
  const std::uint32_t v = (std::uint32_t{bytes[0]} << (2 * kBitsPerByte)) |
                          (std::uint32_t{bytes[1]} << kBitsPerByte) | bytes[2];
  return (v * kGoldenRatioMultiplier) >> (kHashInputBits - kHashBits);
}

// Collects items in groups of eight behind their flag byte.
class ItemWriter {
 public:
  explicit ItemWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void Literal(std::uint8_t byte) {
    StartItem();
    out_[flagAt_] |= static_cast<std::uint8_t>(1u << items_);
    out_.push_back(byte);
    ++items_;
  }

  // `source` is the data index the match copies from.
  void Match(std::size_t source, std::size_t length) {
    StartItem();
    const std::size_t position = (kFirstWritePosition + source) % kWindowBytes;
    out_.push_back(static_cast<std::uint8_t>(position & kLowByteMask));
    out_.push_back(static_cast<std::uint8_t>(((position >> kHighPositionShift) & kUpperHalfMask) |
                                             (length - kMinMatchBytes)));
    ++items_;
  }

 private:
  void StartItem() {
    if (items_ == kItemsPerFlagByte || flagAt_ == kNone) {
      flagAt_ = out_.size();
      out_.push_back(0);
      items_ = 0;
    }
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::uint8_t>& out_;
  std::size_t flagAt_ = kNone;
  std::size_t items_ = 0;
};

class MatchFinder {
 public:
  explicit MatchFinder(std::span<const std::uint8_t> data) : data_(data) {
    head_.fill(kNoPosition);
    prev_.fill(kNoPosition);
  }

  void Insert(std::size_t i) {
    if (i + kMinMatchBytes > data_.size()) return;
    const std::size_t h = HashOf(&data_[i]);
    prev_[i % kWindowBytes] = head_[h];
    head_[h] = static_cast<std::int64_t>(i);
  }

  // Longest earlier occurrence of the bytes at `i`; length 0 when none.
  std::pair<std::size_t, std::size_t> Longest(std::size_t i) const {
    const std::size_t limit = std::min(kMaxMatchBytes, data_.size() - i);
    std::size_t bestLength = 0;
    std::size_t bestSource = 0;
    if (limit < kMinMatchBytes) return {0, 0};
    std::int64_t candidate = head_[HashOf(&data_[i])];
    for (std::size_t steps = 0; candidate != kNoPosition && steps < kMaxChainSteps; ++steps) {
      const auto source = static_cast<std::size_t>(candidate);
      if (i - source > kMaxDistance) break;
      std::size_t length = 0;
      while (length < limit && data_[source + length] == data_[i + length]) ++length;
      if (length > bestLength) {
        bestLength = length;
        bestSource = source;
        if (length == limit) break;
      }
      candidate = prev_[source % kWindowBytes];
    }
    return {bestSource, bestLength >= kMinMatchBytes ? bestLength : 0};
  }

 private:
  std::span<const std::uint8_t> data_;
  std::array<std::int64_t, kHashSize> head_{};
  std::array<std::int64_t, kWindowBytes> prev_{};
};

}  // namespace

quelin::Result<std::vector<std::uint8_t>> CompressSzdd(std::span<const std::uint8_t> data,
                                                       char missingChar) {
  if (data.size() > kMaxExpandedBytes) {
    return Fail("file too large for the LZ format (more than 4294967295 bytes)");
  }
  std::vector<std::uint8_t> out(kSzddSignature.begin(), kSzddSignature.end());
  out.push_back(kSzddModeA);
  out.push_back(static_cast<std::uint8_t>(missingChar));
  const auto length = static_cast<std::uint32_t>(data.size());
  for (std::size_t i = 0; i < kLengthBytes; ++i)
    out.push_back(static_cast<std::uint8_t>(length >> (kBitsPerByte * i)));
  out.reserve(out.size() + data.size() + data.size() / kItemsPerFlagByte + 1);

  ItemWriter writer(out);
  auto finder = std::make_unique<MatchFinder>(data);
  std::size_t i = 0;
  while (i < data.size()) {
    const auto [source, matchLength] = finder->Longest(i);
    if (matchLength == 0) {
      writer.Literal(data[i]);
      finder->Insert(i);
      ++i;
      continue;
    }
    writer.Match(source, matchLength);
    for (std::size_t k = 0; k < matchLength; ++k) finder->Insert(i + k);
    i += matchLength;
  }
  return out;
}

quelin::Result<char> MissingCharFor(const std::string& fileName) {
  if (fileName.empty()) return Fail("empty file name: no character to record");
  const auto last = static_cast<unsigned char>(fileName.back());
  if (!IsRecordableNameChar(last)) {
    return Fail("the last character of '" + fileName +
                "' is not a printable ASCII character and cannot be recorded");
  }
  return static_cast<char>(last);
}

std::string CompressedNameFor(const std::string& fileName) {
  std::string name = fileName;
  if (!name.empty()) name.back() = kCompressedNameMark;
  return name;
}

quelin::Status<> CompressSzddFile(const std::filesystem::path& input,
                                  const std::filesystem::path& output) {
  const auto missing = MissingCharFor(input.filename().string());
  if (!missing) return missing.error();
  std::ifstream in(input, std::ios::binary);
  if (!in) return Fail("cannot open '" + input.string() + "' for reading");
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  if (in.bad()) return Fail("cannot read '" + input.string() + "'");
  const auto compressed = CompressSzdd(data, *missing);
  if (!compressed) return compressed.error();
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  if (!out) return Fail("cannot create '" + output.string() + "'");
  out.write(reinterpret_cast<const char*>(compressed->data()),
            static_cast<std::streamsize>(compressed->size()));
  out.close();
  if (!out) return Fail("cannot write '" + output.string() + "'");
  return quelin::Done{};
}

}  // namespace lz
