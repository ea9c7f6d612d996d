/*
 * Checks the UTF-8 functions on exact bytes: which sequences are accepted, what they decode to,
 * where the last character starts, and that appended code points decode back to themselves.
 */
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace quelin::utf8 {
namespace {

// The refused cases each break one rule: range, shortest form, surrogates, or a missing or
// misplaced byte. The name is printed on failure, since the bytes themselves may not be printable.
TEST(Utf8, OnlyShortestFormsOfRealCharactersAreValid) {
  const struct {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"ASCII", "QUELIN4", true},
      {"two bytes", "caf\xC3\xA9", true},
      {"three bytes", "\xE6\x97\xA5", true},
      {"four bytes", "\xF0\x9F\x8C\x95", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"beyond the highest code point", "\xF4\x90\x80\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"overlong four bytes", "\xF0\x80\x80\xAF", false},
      {"surrogate half", "\xED\xA0\x80", false},
      {"lone continuation byte", "a\x80", false},
      {"cut sequence", "caf\xC3", false},
      {"lead byte before ASCII",
       "\xC3"
       "a",
       false},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
      {"Latin-1", "\xE9t\xE9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValid(c.bytes), c.valid) << c.name;
}

TEST(Utf8, DecodesCodePointsAndFindsTheLastWholeCharacter) {
  EXPECT_EQ(DecodeAt("caf\xC3\xA9", 3).codePoint, 0xE9u);
  EXPECT_EQ(DecodeAt("caf\xC3\xA9", 3).length, 2u);
  EXPECT_EQ(DecodeAt("\xF0\x9F\x8C\x95", 0).codePoint, 0x1F315u);
  EXPECT_EQ(DecodeAt("\xC3", 0).length, 0u);
  // An index equal to the size is allowed and gives length 0.
  EXPECT_EQ(DecodeAt("a", 1).length, 0u);

  // With five continuation bytes the walk back from index 4 stops after three steps, at index 1.
  // Nothing decodes there, so the answer is 4 again.
  const struct {
    std::string text;
    std::size_t start;
  } ends[] = {
      {"QUELIN_", 6},
      {"caf\xC3\xA9", 3},
      {"\xF0\x9F\x8C\x95", 0},
      {"ab\x80", 2},     // a lone continuation byte is its own end
      {"a\xC0\xAF", 2},  // an overlong form is no character
      {"\x80\x80\x80\x80\x80", 4},
  };
  for (const auto& end : ends) EXPECT_EQ(LastCharacterStart(end.text), end.start) << end.text;
}

// Apart from 0x41, the values are the first or last of a length: 0x7F is the last of one byte and
// 0x80 the first of two. A decoded length equal to the text's size shows that no extra bytes were
// written.
TEST(Utf8, AppendWritesTheShortestFormOfEveryLength) {
  for (const std::uint32_t codePoint :
       {0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, kMaxCodePoint}) {
    std::string text;
    Append(text, codePoint);
    const Character back = DecodeAt(text, 0);
    EXPECT_EQ(back.codePoint, codePoint);
    EXPECT_EQ(back.length, text.size()) << codePoint;
  }
}

}  // namespace
}  // namespace quelin::utf8
