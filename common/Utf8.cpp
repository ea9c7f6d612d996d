/*
 * Decodes and encodes UTF-8 from one table of sequence forms, so reading and writing agree on
 * tags, lengths and ranges. DecodeAt is the single judge of what a character is: IsValid steps
 * through a text by the lengths it returns, and LastCharacterStart asks it to confirm a guess made
 * from the end. Append goes the other way and leaves the range of the code point to its caller.
 */
#include "Utf8.h"

#include <iterator>

namespace quelin::utf8 {
namespace {

constexpr unsigned char kFirstNonAscii = 0x80;
constexpr unsigned char kContinuationTag = 0x80;
constexpr unsigned char kContinuationPayload = 0x3F;
constexpr unsigned kContinuationPayloadBits = 6;
constexpr std::size_t kLongestSequence = 4;
constexpr std::uint32_t kFirstSurrogate = 0xD800;
constexpr std::uint32_t kLastSurrogate = 0xDFFF;

// A lead byte's high bits give the sequence's length; each continuation byte
// carries 6 more bits of the code point.
struct SequenceForm {
  unsigned char leadMask;
  unsigned char leadTag;
  std::size_t length;
  std::uint32_t smallestCodePoint;  // anything less is an overlong form
};
// Ordered from short to long, which Append relies on when it keeps the last form that fits.
constexpr SequenceForm kSequenceForms[] = {
    {0xE0, 0xC0, 2, 0x80},     // 110xxxxx
    {0xF0, 0xE0, 3, 0x800},    // 1110xxxx
    {0xF8, 0xF0, 4, 0x10000},  // 11110xxx
};

}  // namespace

Character DecodeAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < kFirstNonAscii) return {lead, 1};
  for (const SequenceForm& form : kSequenceForms) {
    if ((lead & form.leadMask) != form.leadTag) continue;
    // Subtracting from the size, rather than adding to `at`, cannot overflow, because `at` is
    // already known to be below it.
    if (form.length > text.size() - at) return {};
    // The bits outside the mask are the lead's payload. For C3 A9 that is 3, and the loop makes it
    // (3 << 6) | 0x29 = 0xE9.
    std::uint32_t codePoint = lead & static_cast<unsigned char>(~form.leadMask);
    for (std::size_t k = 1; k < form.length; ++k) {
      const auto next = static_cast<unsigned char>(text[at + k]);
      if (!IsContinuationByte(next)) return {};
      codePoint = (codePoint << kContinuationPayloadBits) | (next & kContinuationPayload);
    }
    // The bytes can be well formed and still be refused: C0 AF decodes to 0x2F, below the 0x80
    // where two bytes begin.
    if (codePoint < form.smallestCodePoint || codePoint > kMaxCodePoint ||
        (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate)) {
      return {};
    }
    return {codePoint, form.length};
  }
  return {};
}

bool IsValid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = DecodeAt(text, at).length;
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::size_t LastCharacterStart(std::string_view text) {
  // An empty text would wrap this round to the largest size.
  const std::size_t last = text.size() - 1;
  std::size_t start = last;
  while (start > 0 && last - start < kLongestSequence - 1 &&
         IsContinuationByte(static_cast<unsigned char>(text[start]))) {
    --start;
  }
  // The character found must reach exactly to the end. In "ab\x80" the walk stops at b, whose
  // length 1 is not the 2 bytes left, so the last byte's index is returned.
  return DecodeAt(text, start).length == text.size() - start ? start : last;
}

void Append(std::string& text, std::uint32_t codePoint) {
  if (codePoint < kFirstNonAscii) {
    text.push_back(static_cast<char>(codePoint));
    return;
  }
  // The longest form whose range starts at or below the code point.
  const SequenceForm* form = std::begin(kSequenceForms);
  for (const SequenceForm& longer : kSequenceForms) {
    if (codePoint >= longer.smallestCodePoint) form = &longer;
  }
  // For U+20AC the length is 3 and the shift starts at 12, giving E2, then 82 and AC.
  unsigned shift = kContinuationPayloadBits * static_cast<unsigned>(form->length - 1);
  text.push_back(static_cast<char>(form->leadTag | (codePoint >> shift)));
  while (shift > 0) {
    shift -= kContinuationPayloadBits;
    text.push_back(
        static_cast<char>(kContinuationTag | ((codePoint >> shift) & kContinuationPayload)));
  }
}

}  // namespace quelin::utf8
