// Telling a program from a document by its content: the installer decides an
// installed file's execute bit by it and ProgMan whether an item runs a file
// or opens it, whatever mode bits a medium made up.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quelin {

// Enough of a file's start to tell.
inline constexpr std::size_t kProgramMagicBytes = 4;

// An ELF file or a "#!" script, told by its first bytes.
constexpr bool LooksLikeProgram(std::span<const std::uint8_t> firstBytes) {
  constexpr std::array<std::uint8_t, 4> kElfMagic = {0x7f, 'E', 'L', 'F'};
  constexpr std::array<std::uint8_t, 2> kScriptMagic = {'#', '!'};
  auto startsWith = [&](const auto& magic) {
    return firstBytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), firstBytes.begin());
  };
  return startsWith(kElfMagic) || startsWith(kScriptMagic);
}

// LooksLikeProgram of the open file's first bytes, read from its start
// whatever its offset; false when they cannot be read.
bool FileLooksLikeProgram(int fd);

}  // namespace quelin
