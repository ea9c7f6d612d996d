#include "Utf8Text.h"

#include <cstdint>

namespace installer {
namespace {

// UTF-8's byte forms: below 0x80 a byte is a character of its own; a lead
// byte's high bits give the sequence's length, and each continuation byte
// (10xxxxxx) carries 6 more bits of the code point.
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;
constexpr unsigned char kContinuationPayload = 0x3F;
constexpr unsigned kContinuationPayloadBits = 6;
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;
constexpr std::uint32_t kFirstSurrogate = 0xD800;  // UTF-16's halves: never characters
constexpr std::uint32_t kLastSurrogate = 0xDFFF;

struct SequenceForm {
  unsigned char leadMask;
  unsigned char leadTag;
  unsigned char leadPayload;
  std::size_t length;
  std::uint32_t smallestCodePoint;  // anything less is an overlong form
};
constexpr SequenceForm kSequenceForms[] = {
    {0xE0, 0xC0, 0x1F, 2, 0x80},     // 110xxxxx
    {0xF0, 0xE0, 0x0F, 3, 0x800},    // 1110xxxx
    {0xF8, 0xF0, 0x07, 4, 0x10000},  // 11110xxx
};

bool IsContinuation(unsigned char c) {
  return (c & kContinuationMask) == kContinuationTag;
}

// Length of the valid UTF-8 sequence at `i`, or 0.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < kFirstNonAscii) return 1;
  for (const SequenceForm& form : kSequenceForms) {
    if ((c & form.leadMask) != form.leadTag) continue;
    if (i + form.length > s.size()) return 0;
    std::uint32_t cp = c & form.leadPayload;
    for (std::size_t k = 1; k < form.length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if (!IsContinuation(next)) return 0;
      cp = (cp << kContinuationPayloadBits) | (next & kContinuationPayload);
    }
    if (cp < form.smallestCodePoint || cp > kMaxCodePoint ||
        (cp >= kFirstSurrogate && cp <= kLastSurrogate)) {
      return 0;
    }
    return form.length;
  }
  return 0;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string DecodeAsUtf8OrLatin1(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // A Latin-1 byte is the code point itself: one or two UTF-8 bytes.
    if (c < kFirstNonAscii) {
      text.push_back(ch);
    } else {
      text.push_back(
          static_cast<char>(kSequenceForms[0].leadTag | (c >> kContinuationPayloadBits)));
      text.push_back(static_cast<char>(kContinuationTag | (c & kContinuationPayload)));
    }
  }
  return text;
}

std::string CutToCharacters(std::string_view text, std::size_t maxCharacters) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < maxCharacters; ++count) {
    ++i;
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
  }
  return std::string(text.substr(0, i));
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace installer
