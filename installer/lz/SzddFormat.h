// The LZ compressed file format of the floppies (SZDD): a 14-byte header,
// then an LZSS stream over a 4096-byte window that starts filled with blanks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lz {

inline constexpr std::array<std::uint8_t, 8> kSzddSignature = {'S',  'Z',  'D',  'D',
                                                               0x88, 0xF0, 0x27, 0x33};
inline constexpr std::uint8_t kSzddModeA = 'A';
inline constexpr std::size_t kSzddHeaderBytes = 14;
inline constexpr std::size_t kModeOffset = 8;
inline constexpr std::size_t kMissingCharOffset = 9;
inline constexpr std::size_t kLengthOffset = 10;
inline constexpr std::size_t kLengthBytes = 4;  // little-endian
inline constexpr unsigned kBitsPerByte = 8;

inline constexpr std::size_t kWindowBytes = 4096;
inline constexpr std::size_t kFirstWritePosition = kWindowBytes - 16;
inline constexpr std::size_t kItemsPerFlagByte = 8;
inline constexpr std::size_t kMinMatchBytes = 3;
inline constexpr std::size_t kMaxMatchBytes = 18;  // 4-bit length field + 3

// The header's expanded length is 32 bits.
inline constexpr std::uint64_t kMaxExpandedBytes = 0xFFFFFFFFu;

// Compressed names end in this character in place of the recorded one.
inline constexpr char kCompressedNameMark = '_';

// The characters a header may record for the end of a name: printable ASCII
// without the blank.
constexpr bool IsRecordableNameChar(unsigned char c) {
  return c >= 0x21 && c <= 0x7E;
}

}  // namespace lz
