// UTF-8 as every part of the tree reads it: one decoder of a character and
// the few operations built on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quelin::utf8 {

inline constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;
inline constexpr std::uint32_t kLastOfBasicPlane = 0xFFFF;  // beyond: two UTF-16 units

// One character: its code point and its length in bytes; a length of 0 when
// the bytes there are not a character.
struct Character {
  std::uint32_t codePoint = 0;
  std::size_t length = 0;
};

// The character that starts at byte `at` of `text`. Only shortest forms of
// real characters count: overlong forms, UTF-16's surrogate halves, code
// points beyond U+10FFFF and cut sequences have length 0.
Character DecodeAt(std::string_view text, std::size_t at);

// 10xxxxxx: a byte inside a character, never the first.
constexpr bool IsContinuationByte(unsigned char byte) {
  constexpr unsigned char kMask = 0xC0;
  constexpr unsigned char kTag = 0x80;
  return (byte & kMask) == kTag;
}

bool IsValid(std::string_view text);

// Where the last character of non-empty `text` starts; its last byte when
// the text does not end in a whole character.
std::size_t LastCharacterStart(std::string_view text);

// Appends the UTF-8 form of a code point (at most kMaxCodePoint).
void Append(std::string& text, std::uint32_t codePoint);

}  // namespace quelin::utf8
